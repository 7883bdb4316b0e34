// The saved record as JSON: whatever a file holds, the record written after reading it
// reads back to itself, so a damaged value never changes the file a second time.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/Classes/GlobalState.h"
#include "game/Classes/SavedState.h"

namespace game {
namespace {

using Json = nlohmann::json;

const SavedStateFallbacks kFallbacks{{"a.jpg"}, 6, 1000};

Json readThenWrite(const Json& file) {
  GlobalState state;
  applySavedState(file, kFallbacks, state);
  return savedStateJson(state);
}

TEST(SavedStateTest, WhatIsWrittenAfterADamagedFileReadsBackUnchanged) {
  struct Case {
    const char* name;
    const char* file;
  };
  const Case cases[] = {
      // A "difficulty" that is no number used to stay unset and be left out of the write;
      // the next read then took 1, so the second file differed from the first.
      {"difficulty an object", R"({"difficulty": {"numberOfLaunches": 3}, "numberOfLaunches": 2})"},
      {"difficulty out of range", R"({"difficulty": 1e308})"},
      {"difficulty a string", R"({"difficulty": "2", "sessions": 4})"},
      {"keys twice, misspelt keys, trophies of the wrong shape",
       R"({"levels": ["a.jpg"], "sizeSde": 6, "levels": ["b.jpg"], "dinoTrophies": ["@stego.png", 3],
           "lastDino": 25, "dropTrophies": {"3": 2, "x": 1, "03": 4}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json written = readThenWrite(Json::parse(c.file));
    GlobalState again;
    EXPECT_EQ(applySavedState(written, kFallbacks, again), 0) << written.dump();
    EXPECT_EQ(savedStateJson(again), written);
  }
}

TEST(SavedStateTest, ADroppedDifficultyTakesTheValueOfAnAbsentOneWithALogLine) {
  engine::LogCapture capture;
  GlobalState state;
  EXPECT_EQ(applySavedState(Json::parse(R"({"difficulty": {}, "numberOfLaunches": 2})"), kFallbacks, state), 1);
  EXPECT_EQ(state.difficulty, 1.0);
  EXPECT_EQ(state.numberOfLaunches, 2) << "the rest of the file is read";
  EXPECT_TRUE(capture.contains("data.json: \"difficulty\" has an unexpected type")) << capture.lines().size();
  EXPECT_EQ(savedStateJson(state)["difficulty"], 1);
}

// The file of a first start: every key with the value an absent key takes, and "difficulty"
// and "gameMode" set, so each of the 26 keys is written under its own name.
TEST(SavedStateTest, AnEmptyFileIsWrittenBackWithEveryKeysAbsentValue) {
  GlobalState state;
  state.UUID = "id-1";
  EXPECT_EQ(applySavedState(Json::object(), kFallbacks, state), 0);
  const Json expected = Json::parse(R"({
      "levels": ["a.jpg"], "rateApp": false, "gameMode": 6, "difficulty": 1, "numberOfLaunches": 1,
      "cviSetting": false, "rewardSetting": true, "musicSetting": true, "soundSetting": true,
      "speedSetting": 0, "sizeSetting": 0.4, "fillData": [], "drawData": [], "dinosCollected": [],
      "lastDino": 0, "lastDrop1": 0, "lastDrop2": 0, "dinoTrophies": {}, "dropTrophies": [],
      "puzzlesCompleted": 0, "appLaunchTimeStamp": 1000, "sessions": 1, "userConsent": false,
      "uuid": "id-1", "didEnterGameScene": false})");
  EXPECT_EQ(savedStateJson(state), expected);
}

// A record with every read key away from its absent value reads into the same fields: no key
// is read under one name and written under another. "speedSetting" alone is not read back.
TEST(SavedStateTest, ARecordWithEveryKeySetReadsBackToItself) {
  const Json file = Json::parse(R"({
      "levels": ["b.jpg", "c.jpg"], "rateApp": true, "gameMode": 3, "difficulty": 2, "numberOfLaunches": 7,
      "cviSetting": true, "rewardSetting": false, "musicSetting": false, "soundSetting": false,
      "speedSetting": 0, "sizeSetting": 0.75, "audioLocale": "de", "fillData": {"a": 1}, "drawData": [2],
      "dinosCollected": ["@rex.png"], "lastDino": 4, "lastDrop1": 12, "lastDrop2": 90,
      "dinoTrophies": {"@rex.png": 3}, "dropTrophies": {"12": 1, "90": 2}, "puzzlesCompleted": 5,
      "appLaunchTimeStamp": 123456, "sessions": 9, "userConsent": true, "uuid": "id-2",
      "didEnterGameScene": true})");
  GlobalState state;
  EXPECT_EQ(applySavedState(file, kFallbacks, state), 0);
  EXPECT_EQ(savedStateJson(state), file);
}

}  // namespace
}  // namespace game
