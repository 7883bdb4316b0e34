/*
 * Drives UserData over a real temporary documents folder: what a start reads from data.json, what
 * a save writes back, and what becomes of files that are damaged, too large or cannot be written.
 * Most tests put a file in place, call start() for a fresh state with init() run over it, check
 * the state, then save and read the file again. Starts within one test share the folder, so a
 * later start sees what an earlier one left on disk.
 */
#include <fstream>
#include <functional>
#include <regex>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/system/WallClock.h"
#include "game/Classes/GlobalState.h"
#include "game/Classes/UserData.h"
#include "game/Classes/UuidGenerator.h"
#include "game/Configs/GameConfig.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// The third group must begin with 4 and the fourth with 8, 9, a or b, the marks of a random UUID.
// Upper-case digits do not match.
const std::regex kUuidV4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");

// googletest builds a new fixture for each test, so every test begins with its own folder and with
// the random sequence at its seed.
class UserDataTest : public ::testing::Test {
protected:
  // Stays the first member: docs and files are built from its path, and members are destroyed in
  // reverse order, so the folder outlives what uses it.
  testsupport::TempDir tmp;
  fs::path docs = tmp.path() / "documents";
  engine::io::FileSystem files{docs, tmp.path() / "caches", tmp.path() / "resources"};
  GameConfig catalogue{"en_US", 570, 320};
  engine::system::WallClock clock;
  // Must come before uuids, whose constructor takes it.
  std::mt19937 random{7};
  UuidGenerator uuids{random, UuidGenerator::Source::Replay};

  // One start of the game: fresh state, init over whatever the folder holds.
  struct Start {
    // Declared before data, which is built over it, so that the UserData is destroyed first.
    GlobalState state;
    std::unique_ptr<UserData> data;
  };
  // The Start lives on the heap so that the state keeps its address when the result is handed to
  // the caller. init() has run by then, so a test can look at the loaded state, or at a newly
  // created file, without calling save().
  std::unique_ptr<Start> start() {
    auto s = std::make_unique<Start>();
    s->data = std::make_unique<UserData>(s->state, files, catalogue, clock, uuids);
    s->data->init();
    return s;
  }

  // Makes the folder itself, since several tests remove it between rows. ASSERT_TRUE leaves only
  // this function: after a failed write the test is marked as failed, but the caller carries on.
  void writeRaw(const std::string& text) {
    fs::create_directories(docs);
    ASSERT_TRUE(engine::io::writeFileAtomic(docs / "data.json", text));
  }
  void writeJson(const Json& j) { writeRaw(j.dump()); }
  // A missing or unreadable file fails the test here and yields a null Json, so the caller's
  // checks go on without touching an empty optional.
  Json readSaved() {
    auto j = engine::io::readJsonFile(docs / "data.json");
    EXPECT_TRUE(j) << "data.json missing or unreadable";
    return j.value_or(Json());
  }
  // Gives the bytes unparsed, so backups can be compared exactly; nullopt stands for a file that
  // is not there.
  std::optional<std::string> readRaw(const char* name) { return engine::io::readFile(docs / name); }
};

TEST_F(UserDataTest, FirstStartCreatesTheFileFromTheDefaults) {
  // Rounded down because the stored stamp is in whole seconds: a start at 100.7 may store 100,
  // which is less than 100.7 but not less than 100.
  double before = std::floor(clock.nowSeconds());
  auto s = start();
  Json f = readSaved();
  EXPECT_EQ(f.size(), 24u) << f.dump();  // the 26 keys less "difficulty" and "audioLocale"
  EXPECT_FALSE(f.contains("difficulty"));
  EXPECT_FALSE(f.contains("audioLocale"));
  // With no file at all the count is 0. A file that merely lacks the key gives 1, as
  // LoadRulesPerKey checks.
  EXPECT_EQ(f["numberOfLaunches"], 0);
  EXPECT_EQ(f["sessions"], 1);
  EXPECT_EQ(f["gameMode"], 6);
  EXPECT_EQ(f["sizeSetting"], 0.4);
  EXPECT_EQ(f["speedSetting"], 0);
  for (const char* on : {"musicSetting", "soundSetting", "rewardSetting"}) EXPECT_EQ(f[on], true) << on;
  for (const char* off : {"rateApp", "cviSetting", "userConsent", "didEnterGameScene"}) EXPECT_EQ(f[off], false) << off;
  for (const char* empty : {"fillData", "drawData", "dinosCollected", "dinoTrophies", "dropTrophies"}) {
    EXPECT_TRUE(f[empty].empty()) << empty;
  }
  for (const char* zero : {"lastDino", "lastDrop1", "lastDrop2", "puzzlesCompleted"}) EXPECT_EQ(f[zero], 0) << zero;
  EXPECT_EQ(f["levels"], Json(catalogue.levels));
  EXPECT_EQ(f["levels"][0], "Resource/Images/Backgrounds/background-desert-mountains.jpg");
  ASSERT_TRUE(f["uuid"].is_string());
  EXPECT_TRUE(std::regex_match(f["uuid"].get<std::string>(), kUuidV4));
  EXPECT_EQ(f["uuid"], s->state.UUID);
  double stamp = f["appLaunchTimeStamp"].get<double>();
  EXPECT_EQ(stamp, std::floor(stamp));
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, before + 5);
}

TEST_F(UserDataTest, SecondStartReadsTheFirstAndAddsDifficulty) {
  auto first = start();
  first->state.numberOfLaunches += 1;  // start-up counts the launch
  first->state.sessions += 1;          // and the start event the session
  first->state.dropTrophies[3] = 2;
  first->data->save();
  std::string id = first->state.UUID;
  EXPECT_EQ(readSaved()["numberOfLaunches"], 1);

  // The first Start is still alive, but the second has a state of its own, so the values it shows
  // have been through the file.
  auto second = start();
  EXPECT_EQ(second->state.numberOfLaunches, 1);
  EXPECT_EQ(second->state.sessions, 2);
  // The first file has no "difficulty", because the field is unset on a first start. Reading a
  // file without the key gives 1, and the next save writes it.
  EXPECT_EQ(second->state.difficulty, 1.0);
  EXPECT_EQ(second->state.UUID, id) << "an install keeps its id";
  EXPECT_EQ(second->state.dropTrophies, (std::map<int, long long>{{3, 2}}));
  second->data->save();
  Json f = readSaved();
  EXPECT_EQ(f["difficulty"], 1);
  EXPECT_EQ(f["uuid"], id);
}

// How one stored key loads; `check` looks at the state after init.
struct LoadCase {
  const char* name;
  Json file;
  // Some rows capture locals of the test by reference, so a check may run only while that test
  // body is running.
  std::function<void(const GlobalState&)> check;
};

// Each row replaces data.json and starts afresh. Three results are kept apart: an absent or null
// launch count gives 1, one of the wrong type leaves the first-start value 0, and a stored 0 is
// taken as it is.
TEST_F(UserDataTest, LoadRulesPerKey) {
  using M = std::map<int, long long>;
  const std::string teal = "stego_teal_fixed_512x2.png";
  // In the row on drop keys, " 9 " with 1.0 becomes slot 9 with count 1, and "+2" with "1e1"
  // becomes slot 2 with count 10. "abc", "nan", the empty key and "9.5" give no slot and "x" gives
  // no count, so those entries go. In the array form the element at index i is slot i + 1.
  const LoadCase cases[] = {
      {"empty object gives the absent values", Json::object(),
       [&](const GlobalState& s) {
         EXPECT_EQ(s.numberOfLaunches, 1);
         EXPECT_EQ(s.difficulty, 1.0);
         // Unset, although a first start gives 6: a file without the key does not bring the
         // default mode back.
         EXPECT_FALSE(s.gameMode);
         EXPECT_TRUE(s.musicSetting && s.soundSetting && s.rewardSetting);
         EXPECT_DOUBLE_EQ(s.sizeSetting, 0.4);
         EXPECT_EQ(s.sessions, 1);
         EXPECT_EQ(s.levels, catalogue.levels);
         EXPECT_FALSE(s.audioLocale);
       }},
      {"music absent is on", {{"soundSetting", false}},
       [](const GlobalState& s) {
         EXPECT_TRUE(s.musicSetting);
         EXPECT_FALSE(s.soundSetting);
       }},
      {"music false stays off", {{"musicSetting", false}}, [](const GlobalState& s) { EXPECT_FALSE(s.musicSetting); }},
      {"music null is on", {{"musicSetting", nullptr}, {"rewardSetting", nullptr}},
       [](const GlobalState& s) { EXPECT_TRUE(s.musicSetting && s.rewardSetting); }},
      {"launches 0 stays 0", {{"numberOfLaunches", 0}}, [](const GlobalState& s) { EXPECT_EQ(s.numberOfLaunches, 0); }},
      {"launches null is 1", {{"numberOfLaunches", nullptr}},
       [](const GlobalState& s) { EXPECT_EQ(s.numberOfLaunches, 1); }},
      {"false and 0 are taken as stored",
       {{"rateApp", true}, {"cviSetting", true}, {"sessions", 0}, {"sizeSetting", 0}, {"lastDino", 7},
        {"difficulty", 0}, {"gameMode", 0}, {"userConsent", true}, {"didEnterGameScene", true}},
       [](const GlobalState& s) {
         EXPECT_TRUE(s.rateApp && s.cviSetting && s.userConsent && s.didEnterGameScene);
         EXPECT_EQ(s.sessions, 0);
         EXPECT_EQ(s.sizeSetting, 0);
         EXPECT_EQ(s.lastDino, 7);
         // A stored 0 must stay distinct from an unset value, which a save would leave out of the
         // file.
         EXPECT_EQ(s.difficulty, 0.0);
         EXPECT_EQ(s.gameMode, 0.0);
       }},
      {"speed is never read", {{"speedSetting", 50}}, [](const GlobalState& s) { EXPECT_EQ(s.speedSetting, 0); }},
      {"wrong types keep the defaults",
       {{"numberOfLaunches", "3"}, {"musicSetting", "no"}, {"rateApp", 1}, {"levels", "x"}, {"gameMode", "6"},
        {"sizeSetting", true}, {"dinoTrophies", 5}, {"dropTrophies", "1"}, {"uuid", 12}, {"audioLocale", 3},
        {"fillData", 1}},
       [](const GlobalState& s) {
         // The text "3" is not converted for this key, while as a dinosaur count the same text
         // loads as 3.
         EXPECT_EQ(s.numberOfLaunches, 0);
         EXPECT_TRUE(s.musicSetting);
         EXPECT_FALSE(s.rateApp);
         EXPECT_EQ(s.levels.size(), 6u);
         // The default 6 stays because the key is present with the wrong type; were it absent, the
         // mode would be unset.
         EXPECT_EQ(s.gameMode, 6.0);
         EXPECT_DOUBLE_EQ(s.sizeSetting, 0.4);
         EXPECT_TRUE(s.dinoTrophies.empty() && s.dropTrophies.empty());
         EXPECT_TRUE(std::regex_match(s.UUID, kUuidV4));
         EXPECT_FALSE(s.audioLocale);
         EXPECT_EQ(s.fillData, Json::array());
       }},
      {"a level list of other types is ignored", {{"levels", {"a.jpg", 3}}},
       [&](const GlobalState& s) { EXPECT_EQ(s.levels, catalogue.levels); }},
      {"a stored level list is taken", {{"levels", {"a.jpg"}}, {"audioLocale", "de"}},
       [](const GlobalState& s) {
         EXPECT_EQ(s.levels, std::vector<std::string>{"a.jpg"});
         EXPECT_EQ(s.audioLocale, "de");
       }},
      {"a stored uuid is kept", {{"uuid", "kept-id"}}, [](const GlobalState& s) { EXPECT_EQ(s.UUID, "kept-id"); }},
      {"drops as an object", {{"dropTrophies", {{"3", 2}}}},
       [](const GlobalState& s) { EXPECT_EQ(s.dropTrophies, (M{{3, 2}})); }},
      {"drops as an array", {{"dropTrophies", {0, 0, 2}}},
       [](const GlobalState& s) { EXPECT_EQ(s.dropTrophies, (M{{1, 0}, {2, 0}, {3, 2}})); }},
      {"a null drop element is no entry", {{"dropTrophies", {nullptr, nullptr, 2}}},
       [](const GlobalState& s) { EXPECT_EQ(s.dropTrophies, (M{{3, 2}})); }},
      {"drop keys and counts go through a number conversion",
       {{"dropTrophies", {{"4", "5"}, {"abc", 1}, {"7", "x"}, {" 9 ", 1.0}, {"nan", 1}, {"+2", "1e1"}, {"", 3}, {"9.5", 8}}}},
       [](const GlobalState& s) { EXPECT_EQ(s.dropTrophies, (M{{2, 10}, {4, 5}, {9, 1}})); }},
      {"an empty object of drops is empty", {{"dropTrophies", Json::object()}, {"dinoTrophies", Json::array()}},
       [](const GlobalState& s) { EXPECT_TRUE(s.dropTrophies.empty() && s.dinoTrophies.empty()); }},
      {"dinosaur counts go through a number conversion",
       {{"dinoTrophies", {{teal, 2}, {"other.png", "3"}, {"bad.png", "z"}, {"neg.png", -4}}}},
       [&](const GlobalState& s) {
         // "bad.png" is gone because "z" is no number. The negative count stays, unlike a negative
         // drop count, which is not held.
         EXPECT_EQ(s.dinoTrophies,
                   (std::map<std::string, long long>{{teal, 2}, {"other.png", 3}, {"neg.png", -4}}));
       }},
      {"huge counts are dropped, not overflowed; fractions are cut", {{"dropTrophies", {1e300, 5, 2.7}}},
       [](const GlobalState& s) { EXPECT_EQ(s.dropTrophies, (M{{2, 5}, {3, 2}})); }},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    writeJson(tc.file);
    auto s = start();
    tc.check(s->state);
    EXPECT_TRUE(fs::exists(docs / "data.json")) << "a readable file is never moved aside";
  }
}

// Anything dropped while reading is copied aside before the next save can overwrite it.
TEST_F(UserDataTest, AFileWithADroppedValueIsCopiedAsideFirst) {
  // The JSON library takes {"stego.png", 4} as an array of two values, not as an object, so the
  // first row holds trophies of the wrong shape.
  const Json cases[] = {
      {{"dinoTrophies", {"stego.png", 4}}, {"numberOfLaunches", 3}},
      {{"lastDino", 1e308}, {"numberOfLaunches", 3}},
      {{"lastDrop1", -1}, {"numberOfLaunches", 3}},
      {{"lastDrop2", 2.5}, {"numberOfLaunches", 3}},
      {{"dropTrophies", {{"1", 2}, {"x", 1}}}, {"numberOfLaunches", 3}},
      {{"sessions", 1e300}, {"numberOfLaunches", 3}},
  };
  for (const auto& file : cases) {
    SCOPED_TRACE(file.dump());
    // Removes the last row's backup too, so this row's copy is number 1 again and a needless
    // second copy would show as number 2.
    fs::remove_all(docs);
    writeJson(file);
    auto s = start();
    EXPECT_EQ(s->state.numberOfLaunches, 3) << "the rest of the file is read";
    EXPECT_EQ(s->state.lastDino, 0);
    // Saving comes before the look at the backup: it rewrites data.json without the dropped value,
    // so the copy must have been made earlier, while reading.
    s->data->save();
    EXPECT_EQ(readRaw("data.json.bad.1"), file.dump()) << "the file as it stood is kept";
    EXPECT_FALSE(fs::exists(docs / "data.json.bad.2"));
  }
  fs::remove_all(docs);
  // The counterpart to the rows above: 24, 90 and 0 are all accepted, so no copy may appear.
  writeJson({{"lastDino", 24}, {"lastDrop1", 90}, {"lastDrop2", 0}});
  auto s = start();
  EXPECT_EQ(s->state.lastDino, 24);
  EXPECT_EQ(s->state.lastDrop1, 90);
  EXPECT_FALSE(fs::exists(docs / "data.json.bad.1")) << "values in range drop nothing";
}

// The older array shape holds null for the slots not yet found: no entry, and no damage. Slots
// outside 1 to 90 and negative counts are no entries either: held as nothing from the start, and
// written back as nothing, with the file as it stood copied aside.
TEST_F(UserDataTest, NullsAreNoEntriesAndInvalidItemsAreHeldAsNothing) {
  using M = std::map<int, long long>;
  // Ninety zeros and then a 5, which would be slot 91. The 5 is dropped, and the save writes the
  // ninety zeros back as an array.
  Json longList = Json(std::vector<int>(90, 0));
  longList.push_back(5);
  const struct {
    const char* name;
    Json file;
    M drops;
    Json written;
    // Drives two checks: whether the log tells of dropped values, and whether data.json.bad.1
    // holds the original file or does not exist.
    bool copiedAside;
  } cases[] = {
      {"nulls in the array", {{"dropTrophies", {nullptr, nullptr, 2}}, {"dinoTrophies", {{"a.png", nullptr}}}},
       M{{3, 2}}, Json{{"3", 2}}, false},
      {"nulls in the object", {{"dropTrophies", {{"3", 2}, {"4", nullptr}}}}, M{{3, 2}}, Json{{"3", 2}}, false},
      {"slots 0 and 91, a negative count", {{"dropTrophies", {{"0", 1}, {"91", 1}, {"3", -2}, {"4", 1}}}}, M{{4, 1}},
       Json{{"4", 1}}, true},
      {"a 91st element", {{"dropTrophies", longList}}, [] {
         // A zero is an entry, unlike a null, so the map holds all 90 slots.
         M all;
         for (int slot = 1; slot <= 90; ++slot) all[slot] = 0;
         return all;
       }(),
       Json(std::vector<int>(90, 0)), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(docs);
    writeJson(c.file);
    // Must be in place before start(), because dropped values are logged while init() reads.
    engine::LogCapture log;
    auto s = start();
    EXPECT_EQ(s->state.dropTrophies, c.drops);
    // The first row's null for "a.png" must leave no entry; the other rows have no dinosaur
    // trophies.
    EXPECT_TRUE(s->state.dinoTrophies.empty());
    EXPECT_EQ(log.contains("stored value(s) dropped"), c.copiedAside) << ::testing::PrintToString(log.lines());
    s->data->save();
    EXPECT_EQ(readSaved()["dropTrophies"], c.written);
    EXPECT_EQ(readRaw("data.json.bad.1"), c.copiedAside ? std::optional<std::string>(c.file.dump()) : std::nullopt);
  }
}

TEST_F(UserDataTest, WritesFollowTheLoadedValues) {
  writeJson({{"speedSetting", 50}, {"musicSetting", false}});  // no "gameMode"
  auto s = start();
  s->data->save();
  Json f = readSaved();
  // The 50 on disk was never taken into the state, so the save replaces it with the state's 0.
  EXPECT_EQ(f["speedSetting"], 0);
  EXPECT_EQ(f["musicSetting"], false);
  EXPECT_FALSE(f.contains("gameMode")) << "an unset field is left out";
  // An absent "difficulty" reads as 1 and is therefore written, while an absent "gameMode" stays
  // unset and is left out.
  EXPECT_EQ(f["difficulty"], 1);
}

TEST_F(UserDataTest, UnknownKeysAreNotWrittenBack) {
  writeJson({{"somethingElse", 1}, {"numberOfLaunches", 4}});
  auto s = start();
  // The file is built anew from the fields of the state, so a key without a field is lost at the
  // first save.
  s->data->save();
  Json f = readSaved();
  EXPECT_FALSE(f.contains("somethingElse"));
  EXPECT_EQ(f["numberOfLaunches"], 4);
}

// A full map of slots 1 to 90 is saved as an array and a partial one as an object keyed by slot
// number. The empty map is the exception: it is saved as an empty array.
TEST_F(UserDataTest, DropTrophiesShapeOnSave) {
  auto s = start();
  struct Case {
    const char* name;
    std::map<int, long long> drops;
    Json expected;
  };
  std::map<int, long long> all;
  Json allArray = Json::array();
  for (int slot = 1; slot <= 90; ++slot) {
    // Only the last slot is not zero, so an array that is shifted or cut short by one cannot
    // match.
    all[slot] = slot == 90 ? 1 : 0;
    allArray.push_back(slot == 90 ? 1 : 0);
  }
  // Leaves 89 entries with both slot 1 and slot 90 present, so looking at the end slots alone
  // would take the map for a full one. Written as an array, the missing slot 45 would need a
  // filler and could read back as a count of 0.
  std::map<int, long long> gap = all;
  gap.erase(45);
  Json gapObject = Json::object();
  for (auto [slot, count] : gap) gapObject[std::to_string(slot)] = count;
  const Case cases[] = {
      {"empty", {}, Json::array()},
      {"all 90 slots make an array", all, allArray},
      {"a partial map is an object", {{3, 2}}, {{"3", 2}}},
      {"a gap keeps the object form", gap, gapObject},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    s->state.dropTrophies = tc.drops;
    s->data->save();
    EXPECT_EQ(readSaved()["dropTrophies"], tc.expected);
    // Starts over the file just saved. The outer Start stays in use, and the next row only
    // replaces its drops.
    auto again = start();
    EXPECT_EQ(again->state.dropTrophies, tc.drops) << "both shapes read back alike";
  }
}

TEST_F(UserDataTest, DamagedFilesGiveTheDefaultsAndAreKept) {
  std::string binary;
  // 37 is odd, so each run of 256 steps gives every byte value once, zero bytes and bytes that are
  // not valid UTF-8 among them.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37 + 11) % 256);
  // Over the size limit and also broken off inside a string.
  std::string huge = "{\"levels\": [\"" + std::string(10 * 1024 * 1024, 'x');
  // Well-formed and, at 400000 bytes, below the size limit. A reader that recurses once per level
  // could run out of stack here.
  std::string deep = std::string(200000, '[') + std::string(200000, ']');
  // The array above is already wrong at its top level, but this one is an object, as a good file
  // is, so its depth is what counts. It comes to 50000 * 5 + 1 + 50000 = 300001 bytes, also below
  // the size limit.
  std::string deepObject;
  for (int i = 0; i < 50000; ++i) deepObject += "{\"a\":";
  deepObject += "1" + std::string(50000, '}');
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"truncated", R"({"numberOfLaunches": 5, "musicSetting": fal)"},
      {"binary", binary},
      {"huge", huge},
      {"deeply nested array", deep},
      {"deeply nested object", deepObject},
      {"top level is an array", "[1, 2, 3]"},
      {"top level is a string", "\"data\""},
      {"top level is null", "null"},
  };
  for (const auto& [name, content] : cases) {
    SCOPED_TRACE(name);
    // Starts each row without backups, so the kept file is always number 1.
    fs::remove_all(docs);
    writeRaw(content);
    engine::LogCapture log;
    auto s = start();
    // These are the values of a first start, with the difficulty unset, not those an absent key
    // takes, which would be 1 launch and no mode.
    EXPECT_EQ(s->state.numberOfLaunches, 0);
    EXPECT_TRUE(s->state.musicSetting);
    EXPECT_EQ(s->state.gameMode, 6.0);
    EXPECT_FALSE(s->state.difficulty);
    EXPECT_TRUE(std::regex_match(s->state.UUID, kUuidV4));
    EXPECT_EQ(readRaw("data.json.bad.1"), content) << "the damaged file is kept byte for byte";
    EXPECT_TRUE(log.contains("defaults used, the file is kept as data.json.bad.1"));
    s->state.numberOfLaunches = 1;
    s->data->save();
    EXPECT_EQ(readSaved()["numberOfLaunches"], 1);
    EXPECT_EQ(readRaw("data.json.bad.1"), content) << "the next write leaves the kept file alone";
  }
}

TEST_F(UserDataTest, AFileOverTheSizeLimitIsDamagedEvenWhenValid) {
  // The text alone is as long as the limit, so its quotes and the keys push the file over it. The
  // JSON is valid, so only the size can cause the refusal, and a launch count of 9 would show that
  // the file had been read.
  const Json big = {{"numberOfLaunches", 9}, {"fillData", {std::string(UserData::kMaxFileBytes, 'f')}}};
  writeJson(big);
  engine::LogCapture log;
  auto s = start();
  EXPECT_EQ(s->state.numberOfLaunches, 0);
  EXPECT_TRUE(log.contains("larger than 1048576 bytes; defaults used"));
  EXPECT_EQ(fs::file_size(docs / "data.json.bad.1"), big.dump().size());
}

TEST_F(UserDataTest, EveryDamagedFileGetsItsOwnNumberedBackup) {
  // Two more files than are kept: if five were kept, seven would be made, numbers 1 and 2 would be
  // deleted and 3 to 7 would stay.
  for (int i = 1; i <= UserData::kBackupsKept + 2; ++i) {
    writeRaw("damaged " + std::to_string(i));
    // The result is dropped at once, since init() alone makes the backup and no save is needed.
    start();
  }
  for (int i = 1; i <= 2; ++i) EXPECT_FALSE(fs::exists(docs / ("data.json.bad." + std::to_string(i))));
  for (int i = 3; i <= UserData::kBackupsKept + 2; ++i) {
    EXPECT_EQ(readRaw(("data.json.bad." + std::to_string(i)).c_str()), "damaged " + std::to_string(i))
        << "the newest " << UserData::kBackupsKept << " are kept, each as it was";
  }
  // An older copy from before the numbering is never touched.
  writeRaw("old");
  fs::rename(docs / "data.json", docs / "data.json.bad");
  writeRaw("damaged again");
  start();
  EXPECT_EQ(readRaw("data.json.bad"), "old");
  // Numbering goes on after the highest backup and does not reuse 1 and 2, so a higher number is
  // always the newer file.
  EXPECT_EQ(readRaw(("data.json.bad." + std::to_string(UserData::kBackupsKept + 3)).c_str()), "damaged again");
}

TEST_F(UserDataTest, SaveReplacesTheWholeFileAndLeavesNoTemporaries) {
  writeRaw(std::string(100000, ' ') + "{}");  // a long file; the new one is shorter
  // Blanks around an empty object are valid JSON and the file is below the size limit, so it is
  // read and no backup is made to upset the count below.
  auto s = start();
  s->state.lastDino = 5;
  s->data->save();
  EXPECT_EQ(readSaved()["lastDino"], 5);
  // Counted as well as named, because an empty folder would pass the loop without a single check.
  size_t entries = 0;
  for (const auto& e : fs::directory_iterator(docs)) {
    ++entries;
    EXPECT_EQ(e.path().filename(), "data.json");
  }
  EXPECT_EQ(entries, 1u);
}

TEST_F(UserDataTest, AFailedSaveKeepsTheStateRetriesAndTellsOnce) {
  // A documents "directory" that is a plain file cannot be created or written, even by root.
  std::ofstream(tmp.path() / "blocked") << "x";
  engine::io::FileSystem blocked(tmp.path() / "blocked" / "documents", tmp.path() / "caches", tmp.path());
  GlobalState state;
  // Built by hand instead of through start(), since it needs the blocked file system and a
  // listener that is set before init().
  UserData data(state, blocked, catalogue, clock, uuids);
  int told = 0;
  // init() writes the file when there is none, so the first failure can come before any call of
  // save().
  data.setSaveFailureListener([&] { ++told; });
  engine::LogCapture log;
  data.init();
  EXPECT_EQ(state.numberOfLaunches, 0);
  state.numberOfLaunches = 1;
  EXPECT_FALSE(data.save());
  EXPECT_FALSE(data.save());
  EXPECT_TRUE(data.saveFailing());
  EXPECT_EQ(state.numberOfLaunches, 1);
  EXPECT_EQ(told, 1) << "the grown-up is told once";
  // Both saves have failed by now, yet there is one line; the log speaks again only when a save
  // succeeds.
  ASSERT_EQ(log.lines().size(), 1u) << "a run of failures is logged once";
  EXPECT_NE(log.lines()[0].find("data.json could not be written (Not a directory)"), std::string::npos);

  fs::remove(tmp.path() / "blocked");
  // A new value, so that the file read below must come from the state at this save and not from an
  // earlier failed one.
  state.numberOfLaunches = 2;
  // Nothing in the test makes the folder again after the blocking file is gone, so save() has to
  // create it.
  EXPECT_TRUE(data.save()) << "the next save tries again";
  EXPECT_TRUE(log.contains("data.json saved again"));
  EXPECT_EQ(engine::io::readJsonFile(tmp.path() / "blocked" / "documents" / "data.json").value()["numberOfLaunches"], 2);
  fs::remove_all(tmp.path() / "blocked");
  std::ofstream(tmp.path() / "blocked") << "x";
  // A second run of failures after a success. The listener stays silent all the same, because the
  // same UserData has already told once.
  EXPECT_FALSE(data.save());
  EXPECT_EQ(told, 1) << "still once per session";
}

TEST_F(UserDataTest, ResetDeletesTheFile) {
  // With no file in the folder init() writes one, which gives reset() something to delete.
  auto s = start();
  // Opened after start(), so that it holds only what reset() logs.
  engine::LogCapture log;
  s->data->reset();
  EXPECT_FALSE(fs::exists(docs / "data.json"));
  EXPECT_EQ(log.lines(), std::vector<std::string>{"file remove"});
  // The file is already gone, so this call finds nothing to delete and the log must stay at one
  // line.
  s->data->reset();
  EXPECT_EQ(log.lines().size(), 1u) << "a failed deletion says nothing";
}

}  // namespace
}  // namespace game
