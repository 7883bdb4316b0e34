// `quarrytale --check-promo FILE` as the maker runs it on a configuration before it ships: the
// shipped copy is taken as it stands; every mistake of a hand-written file is one line naming
// its file, line and place; a file a child's device would fall back from says so and shows the
// screens the device shows instead; the exit status tells the three apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

fs::path promoCheckBinary() { return fs::path(QT_BINARY_DIR) / "game" / "quarrytale"; }

class PromoCheck : public testsupport::TempDirTest {
protected:
  testsupport::ProgramRun check(const std::string& file, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--check-promo", file};
    args.insert(args.end(), extra.begin(), extra.end());
    return testsupport::runBinary(promoCheckBinary(), args, tmp.path(), {"HOME=" + (tmp / "home").string()});
  }
  std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  bool hasLine(const testsupport::ProgramRun& run, const std::string& start) {
    const auto all = lines(run.out);
    return std::any_of(all.begin(), all.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  }
};

// Five mistakes, one a line: a flag written as text, an app listed twice, a name past the
// limit, an icon that is no picture (kept beside the file), an override the game refuses.
const std::string kFiveMistakes = R"json({
  "globalconfig": {"urlBase": "https://promo.example/xp/", "configname": "index.php",
                   "icons": "images/1/icons", "backgrounds": "images/1/backgrounds", "frequency": 7},
  "appconfig": {"moregames": "1", "thankyou": 0, "gridinterstitial": 0},
  "mainmenu": {"apps": [2, 3, 2, 4], "heading": {"en": "More fun", "de": "Mehr Spass"}},
  "moregames": {"apps": [2, 3, 4]},
  "apps": [
    {"id": 2, "package": "com.velmora.bubblefarm", "icon": "bubblefarm.png", "name": ")json" +
                                   std::string(300, 'x') + R"json(", "google": 1},
    {"id": 3, "package": "com.velmora.rocketpuzzle", "icon": "notes.png", "name": "Rocket Puzzle"},
    {"id": 4, "package": "com.velmora.oceanfriends", "icon": "oceanfriends.png", "name": "Ocean Friends",
     "override": "javascript:alert(1)"}
  ]
}
)json";

TEST_F(PromoCheck, TheShippedCopyIsTakenAsItStandsAndEveryScreenIsShownForEveryStoreAndLanguage) {
  const fs::path shipped = fs::path(QT_BINARY_DIR) / "resources/Promo/Bundle/promoConfig.json";
  if (!fs::exists(shipped)) GTEST_SKIP() << "this build has no resource tree of its own";
  const auto run = check(shipped.string(), {"--as-shipped"});
  EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
  EXPECT_TRUE(hasLine(run, "Taken as it stands (0 problem(s)")) << run.out;
  for (const char* store : {"google", "amazon", "samsung", "apple"})
    EXPECT_TRUE(hasLine(run, std::string("Store ") + store + ", this game com.velmora.quarrytale:")) << store;
  // The shipped plain heading is English: the other languages get the game's own text.
  EXPECT_TRUE(hasLine(run, "  en    \"More fun from Velmora\" (the configuration's)")) << run.out;
  EXPECT_TRUE(hasLine(run, "  de    \"Weitere Spiele\" (the game's own text)")) << run.out;
  EXPECT_TRUE(hasLine(run, "  zh_TW ")) << run.out;
  EXPECT_TRUE(hasLine(run, "    1. id 1 \"Quarrytale\": left out: this game itself")) << run.out;
  EXPECT_TRUE(hasLine(run, "    3. id 3 \"Rocket Puzzle\": left out: marked as not offered in this store")) << run.out;
  // The check reads and writes nothing of a player's.
  EXPECT_FALSE(fs::exists(tmp / "home")) << "no folder made";
}

TEST_F(PromoCheck, EachMistakeIsOneLineWithItsFileLineAndPlace) {
  tmp.write("five.json", kFiveMistakes);
  tmp.write("notes.png", "shopping list, not a picture\n");
  const auto run = check("five.json", {"--store", "google", "--locale", "de_DE"});
  EXPECT_EQ(run.exitStatus, 1) << run.out << run.err;
  for (const char* expected : {
           "five.json:4: appconfig.moregames: is \"1\": a flag counts as set only as the number 1",
           "five.json:5: mainmenu.apps[2]: id 2 is listed again (first at [0]): the game drops the repeat",
           "five.json:8: apps[0].name: 300 bytes: the game cuts it to 256",
           "five.json:9: apps[1].icon: \"notes.png\" is no picture the game can show (",
           "five.json:11: apps[2].override: is refused: only http, https and the stores' own addresses are opened",
       }) {
    EXPECT_TRUE(hasLine(run, expected)) << expected << "\n" << run.out;
  }
  EXPECT_TRUE(hasLine(run, "Taken, but not as it stands (5 problem(s), 0 note(s))")) << run.out;
  // The screens as the game reads the file: the repeat once, the name cut, the flag not set.
  EXPECT_TRUE(hasLine(run, "  de_DE \"Mehr Spass\" (the configuration's)")) << run.out;
  EXPECT_TRUE(hasLine(run, "  Menu, one promoted app a start, in turn (its button opens the app's store page after the parental gate):"));
  EXPECT_TRUE(hasLine(run, "    3. id 4 \"Ocean Friends\": icon shipped, the button opens nothing")) << run.out;
  EXPECT_TRUE(hasLine(run, "    1. id 2 \"" + std::string(256, 'x') + "\"")) << run.out;
  EXPECT_FALSE(hasLine(run, "Store amazon")) << "--store names the one store";
}

TEST_F(PromoCheck, AFileADeviceWouldFallBackFromSaysSoAndShowsWhatTheDeviceShowsInstead) {
  tmp.write("fallback.json", R"({
  "globalconfig": {"urlBase": "https://promo.example/xp/", "configname": "index.php",
                   "icons": "images/1/icons", "backgrounds": "images/1/backgrounds"},
  "appconfig": {},
  "mainmenu": {"apps": []},
  "apps": [{"id": 2, "package": "com.velmora.bubblefarm", "icon": "bubblefarm.png", "name": "Bubble Farm"}]
}
)");
  const auto run = check("fallback.json", {"--store", "amazon", "--locale", "en_US"});
  EXPECT_EQ(run.exitStatus, 1) << run.out << run.err;
  EXPECT_TRUE(hasLine(run, "fallback.json:2: globalconfig.frequency: missing")) << run.out;
  EXPECT_TRUE(hasLine(run, "fallback.json:5: mainmenu.apps: missing or empty")) << run.out;
  EXPECT_TRUE(hasLine(run, "fallback.json:1: the configuration: note: has no \"moregames\"")) << run.out;
  EXPECT_TRUE(hasLine(run, "Not taken (2 problem(s), 2 note(s)): a device refuses this download")) << run.out;
  EXPECT_TRUE(hasLine(run, "Meanwhile the screens show the configuration shipped with the game:")) << run.out;
  EXPECT_TRUE(hasLine(run, "    2. id 2 \"Bubble Farm\": icon shipped, https://www.amazon.com/gp/mas/dl/android?p=com.velmora.bubblefarm"))
      << run.out;
}

TEST_F(PromoCheck, FaultsOfTheTextItselfAreNamedWhereTheyAre) {
  struct Case {
    std::string text, expected;
  };
  const Case cases[] = {
      {"{\n  \"apps\": [1, 2,\n  \"x\": 3\n}\n", "bad.json:3:6: not JSON: syntax error"},
      {"{\"mainmenu\": {\"apps\": [1]},\n \"mainmenu\": {\"apps\": [2]}}\n",
       "bad.json:2: mainmenu: named again (first on line 1): the game keeps only this last one"},
      {"[" + std::string(300, '[') + std::string(300, ']') + "]", "bad.json:1: nested deeper than 256 levels"},
      {"[1, 2]", "bad.json:1: the configuration: is no JSON object"},
  };
  for (const Case& c : cases) {
    tmp.write("bad.json", c.text);
    const auto run = check("bad.json", {"--store", "google", "--locale", "en_US"});
    EXPECT_EQ(run.exitStatus, 1) << c.expected << "\n" << run.out;
    EXPECT_TRUE(hasLine(run, c.expected)) << c.expected << "\n" << run.out;
  }
  const auto missing = check("nothing-here.json");
  EXPECT_EQ(missing.exitStatus, 2) << missing.out;
  EXPECT_TRUE(hasLine(missing, "nothing-here.json: cannot be read")) << missing.out;
}

}  // namespace
