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

}  // namespace
}  // namespace game
