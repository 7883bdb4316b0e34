// The digging game through the headless driver: a level dug up spot by spot, its finds
// counted and kept across a restart, reset pressed while the old level is still moving or
// twice in a row, what is drawn above what while the dinosaur assembles, the back key's
// two-press exit, and a panel closed with the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "DigSupport.h"
#include "Pixels.h"
#include "tests/support/LocalCollector.h"

namespace {

using nlohmann::json;

using dige2e::collectNodes;
using dige2e::fourthPieceMove;
using dige2e::kButtonY;
using dige2e::kDinoButtonX;
using dige2e::kDismissInstructions;
using dige2e::kDropButtonX;
using dige2e::kResetX;
using dige2e::nodesNamedLike;
using dige2e::Step;

std::string diggingTap(double x, double y, int finger = 1) { return dige2e::tapAt(x, y, finger); }

class Digging : public dige2e::DigTest {};

int dropCount(const json& globalState, int slot) {
  const json& d = globalState["dropTrophies"];
  if (d.is_array()) return size_t(slot - 1) < d.size() ? d[size_t(slot - 1)].get<int>() : 0;
  return d.contains(std::to_string(slot)) ? d[std::to_string(slot)].get<int>() : 0;
}

int dinoCount(const json& globalState, const std::string& name) {
  const json& d = globalState["dinoTrophies"];
  return d.contains(name) ? d[name].get<int>() : 0;
}

// The finds a spot has shown: every layer at or above the soil frame on show.
std::vector<json> revealed(const json& spot) {
  std::vector<json> out;
  if (!spot["soilVisible"].get<bool>()) return out;
  for (const auto& [frame, layer] : spot["layers"].items()) {
    if (std::stoi(frame) <= spot["soilFrame"].get<int>()) out.push_back(layer);
  }
  return out;
}

// The count text beside a picture in a collection panel.
std::string countBeside(const json& panel, const std::string& image) {
  const auto& kids = panel["children"];
  for (size_t i = 0; i + 1 < kids.size(); ++i) {
    if (kids[i].value("image", "") == image) return kids[i + 1].value("text", "?");
  }
  return "missing";
}

std::string dropImage(int slot) {
  // Slot -> image number, in the order of the numbers' decimal text.
  std::vector<int> numbers;
  for (int n = 0; n <= 94; ++n) {
    if (n != 11 && n != 13 && n != 15 && n != 22 && n != 77) numbers.push_back(n);
  }
  std::sort(numbers.begin(), numbers.end(), [](int a, int b) { return std::to_string(a) < std::to_string(b); });
  return "Resource/gfx/drops/drop_512x512_" + std::to_string(numbers[size_t(slot - 1)]) + ".png";
}

TEST_F(Digging, ALevelHidesFourPiecesAndTwoItemsAndCountsEachWhenItComesOut) {
  const json level = levelAtStart();
  ASSERT_TRUE(level.is_object());
  int bones = 0, drops = 0;
  for (const auto& spot : level["digging"]["spots"]) {
    EXPECT_LE(spot["layers"].size(), 2u);
    for (const auto& [frame, layer] : spot["layers"].items()) (layer["type"] == "bone" ? bones : drops)++;
  }
  EXPECT_EQ(bones, 4);
  EXPECT_EQ(drops, 2);
  const int drop1 = level["drop1"], drop2 = level["drop2"];
  const std::string dino = level["dinoName"];

  std::vector<Step> steps;
  std::string script = "dump entry.json\n" + digScript(level, steps) + "wait 10000\ndump end.json\n";
  auto result = run(script);
  ASSERT_EQ(result.exitStatus, 0) << result.out << result.err;

  bool assemblySeen = false;
  for (const Step& step : steps) {
    const json& d = result.dumpByFile.at(step.dump);
    const json& dig = d["levelInfo"]["digging"];
    int bonesOut = 0;
    std::set<int> dropsOut;
    for (const auto& spot : dig["spots"]) {
      for (const auto& layer : revealed(spot)) {
        if (layer["type"] == "bone") ++bonesOut;
        else dropsOut.insert(layer["index"].get<int>());
      }
    }
    EXPECT_EQ(dig["piecesFound"], bonesOut) << step.dump;
    // Items are counted the moment they come out, the dinosaur with its fourth piece.
    for (int slot : {drop1, drop2}) EXPECT_EQ(dropCount(d["globalState"], slot), dropsOut.count(slot)) << step.dump;
    const bool assembling = dig["assembling"];
    EXPECT_EQ(dinoCount(d["globalState"], dino), bonesOut == 4 ? 1 : 0) << step.dump;
    if (assembling) assemblySeen = true;
  }
  EXPECT_TRUE(assemblySeen);

  const json& end = result.dumpByFile.at("end.json");
  for (const auto& spot : end["levelInfo"]["digging"]["spots"]) EXPECT_EQ(spot["state"], 2);
  EXPECT_EQ(end["levelInfo"]["digging"]["piecesFound"], 4);
  auto reset = testsupport::findNode(end["tree"], "resetButton");
  ASSERT_TRUE(reset);
  EXPECT_NEAR((*reset)["xScale"].get<double>(), 1.3, 1e-6);
  EXPECT_EQ((*reset)["tint"], json::array({0, 1, 0}));

  // The assembly keeps each of its steps' times, counted from the fourth piece's reveal: the
  // fanfare as it starts (1800 ms), the snap of the pieces arriving (+1000), the call as the
  // dinosaur comes alive (+2500) and the reset button's pop (+7500); the reward's new sounds
  // come on top of them.
  double fourthAt = -1;
  for (const Step& step : steps) {
    const json& d = result.dumpByFile.at(step.dump);
    if (fourthAt < 0 && d["levelInfo"]["digging"]["piecesFound"] == 4) fourthAt = d["clock"];
  }
  ASSERT_GE(fourthAt, 0);
  auto firstAfter = [&](const std::string& sound, double from) {
    for (const auto& p : end["soundsPlayed"])
      if (p["sound"] == sound && p["atMs"].get<double>() >= from) return p["atMs"].get<double>() - fourthAt;
    return -1.0;
  };
  const double frame = 1000.0 / 60 + 1e-6;
  const struct {
    const char* sound;
    double at;
  } moments[] = {{"Resource/Sounds/star_tadaa.mp3", 1800},
                 {"Resource/Sounds/snap.mp3", 1800 + 1000},
                 {level["sound"].get_ref<const std::string&>().c_str(), 1800 + 2500},
                 {"Resource/Sounds/star_pop.mp3", 1800 + 7500}};
  for (const auto& m : moments) {
    const double at = firstAfter(m.sound, fourthAt);
    EXPECT_GE(at, m.at) << m.sound;
    EXPECT_LT(at, m.at + frame) << m.sound;
  }

  // The file holds the finds, as the panels read them back on the next start.
  json file = saved();
  EXPECT_EQ(dropCount(file, drop1), 1);
  EXPECT_EQ(dropCount(file, drop2), 1);
  EXPECT_EQ(dinoCount(file, dino), 1);

  auto again = run("wait 300\n" + diggingTap(kDropButtonX, kButtonY) + "wait 1200\ndump drops.json\nscreenshot drops.png\n" +
                   diggingTap(300, 200) + "wait 1200\n" + diggingTap(kDinoButtonX, kButtonY) +
                   "wait 1200\ndump dinos.json\nscreenshot dinos.png\n");
  ASSERT_EQ(again.exitStatus, 0) << again.out << again.err;
  // The instructions come with the first launch only.
  EXPECT_TRUE(testsupport::findNode(result.dumpByFile.at("entry.json")["tree"], "instructions"));
  EXPECT_FALSE(testsupport::findNode(result.dumpByFile.at("end.json")["tree"], "instructions"));
  EXPECT_FALSE(testsupport::findNode(again.dumpByFile.at("drops.json")["tree"], "instructions"));
  auto dropPanel = testsupport::findNode(again.dumpByFile.at("drops.json")["tree"], "DropTrophyPanel");
  ASSERT_TRUE(dropPanel);
  EXPECT_NEAR((*dropPanel)["y"].get<double>(), 0, 1e-6);
  EXPECT_EQ(countBeside(*dropPanel, dropImage(drop1)), "1");
  EXPECT_EQ(countBeside(*dropPanel, dropImage(drop2)), "1");
  auto dinoPanel = testsupport::findNode(again.dumpByFile.at("dinos.json")["tree"], "DinoTrophyPanel");
  ASSERT_TRUE(dinoPanel);
  EXPECT_EQ(countBeside(*dinoPanel, "Resource/gfx/dinothumbs/thumb_" + dino), "1");
}

// Moments after the fourth piece came out: its flight, the assembly, the shrink, the pop.
class ResetDuringTheWin : public Digging, public ::testing::WithParamInterface<int> {};

TEST_P(ResetDuringTheWin, LeavesNothingOfTheOldLevel) {
  const json level = levelAtStart();
  ASSERT_TRUE(level.is_object());
  // Where the fourth piece comes out, from a full dig.
  std::vector<Step> steps;
  auto full = run(digScript(level, steps));
  ASSERT_EQ(full.exitStatus, 0) << full.out << full.err;
  const int fourth = fourthPieceMove(full, steps);
  ASSERT_GT(fourth, 0);
  forget();

  std::vector<Step> partial;
  std::string script = digScript(level, partial, fourth);
  // The digging finger is still down: a second finger presses reset.
  script += "wait " + std::to_string(GetParam()) + "\n" + diggingTap(kResetX, kButtonY, 2) +
            "wait 400\ndump after.json\nscreenshot after.png\nwait 12000\ndump later.json\n";
  auto result = run(script);
  ASSERT_EQ(result.exitStatus, 0) << result.out << result.err;

  for (const char* name : {"after.json", "later.json"}) {
    const json& d = result.dumpByFile.at(name);
    const json& dig = d["levelInfo"]["digging"];
    EXPECT_EQ(dig["piecesFound"], 0) << name;
    EXPECT_FALSE(dig["assembling"].get<bool>()) << name;
    EXPECT_EQ(dig["pendingTasks"], 0) << name;
    for (const auto& spot : dig["spots"]) EXPECT_EQ(spot["state"], 0) << name;
    // Six new finds, all still hidden; nothing of the old level's.
    auto finds = nodesNamedLike(d["tree"], "find_");
    EXPECT_EQ(finds.size(), 6u) << name;
    for (const auto& f : finds) EXPECT_FALSE(f["visible"].get<bool>()) << name << " " << f.dump();
    auto sprites = nodesNamedLike(d["tree"], "dinoSprite");
    ASSERT_EQ(sprites.size(), 1u) << name;
    EXPECT_FALSE(sprites[0]["visible"].get<bool>()) << name;
    auto reset = testsupport::findNode(d["tree"], "resetButton");
    ASSERT_TRUE(reset);
    EXPECT_EQ((*reset)["tint"], json::array({1, 1, 1})) << name;
    EXPECT_NEAR((*reset)["xScale"].get<double>(), 1, 1e-6) << name;
    for (size_t ch = 1; ch < d["channels"].size(); ++ch) {
      const json& c = d["channels"][ch];
      if (!c["playing"].get<bool>()) continue;
      const std::string sound = c["sound"];
      EXPECT_EQ(sound.find("star_"), std::string::npos) << name << " channel " << ch + 1 << " " << sound;
      EXPECT_NE(sound, level.value("sound", "-")) << name;
    }
  }
  // The old level's dinosaur was counted once, with its fourth piece, however early the reset came.
  const json& later = result.dumpByFile.at("later.json");
  EXPECT_EQ(dinoCount(later["globalState"], level["dinoName"]), 1);
  EXPECT_EQ(dinoCount(saved(), level["dinoName"]), 1);
}

INSTANTIATE_TEST_SUITE_P(MsAfterTheFourthPiece, ResetDuringTheWin, ::testing::Values(0, 400, 1700, 2500, 7000, 7600));

// The screen's objects in the order they are drawn (depth first), by name or type.
std::vector<std::string> drawOrder(const json& tree) {
  std::vector<json> all;
  collectNodes(tree, all);
  std::vector<std::string> out;
  for (const auto& n : all) out.push_back(n.value("name", n.value("type", "")));
  return out;
}

size_t drawnAt(const std::vector<std::string>& order, const std::string& name) {
  return size_t(std::find(order.begin(), order.end(), name) - order.begin());
}

TEST_F(Digging, AnOpenPanelCoversTheAssemblyAndTheDustStaysBelowTheFinds) {
  const json level = levelAtStart();
  ASSERT_TRUE(level.is_object());
  std::vector<Step> steps;
  auto full = run(digScript(level, steps));
  ASSERT_EQ(full.exitStatus, 0) << full.out << full.err;
  const int fourth = fourthPieceMove(full, steps);
  ASSERT_GT(fourth, 0);
  // While the finger still digs, the dust flies under every find that is out.
  for (int i = 0; i < fourth; ++i) {
    const json& d = full.dumpByFile.at(steps[size_t(i)].dump);
    const auto order = drawOrder(d["tree"]);
    const size_t dust = drawnAt(order, "particles");
    ASSERT_LT(dust, order.size()) << steps[size_t(i)].dump;
    for (const auto& f : nodesNamedLike(d["tree"], "find_")) {
      if (f["visible"].get<bool>()) {
        EXPECT_LT(dust, drawnAt(order, f["name"])) << steps[size_t(i)].dump;
      }
    }
  }
  forget();

  // The dinosaur panel opens 200 ms after the fourth piece; the assembly starts under it.
  std::vector<Step> partial;
  std::string script = digScript(level, partial, fourth);
  script += "wait 200\n" + diggingTap(kDinoButtonX, kButtonY, 2);
  for (int ms : {1000, 2000, 3000, 5000})
    script += "wait 1000\ndump open_" + std::to_string(ms) + ".json\nscreenshot open_" + std::to_string(ms) + ".png\n";
  // The dinosaur has gone into its button and the reset button has popped up green, under it.
  script += "wait 5400\nscreenshot open_done.png\n";
  auto result = run(script);
  ASSERT_EQ(result.exitStatus, 0) << result.out << result.err;
  for (int ms : {1000, 2000, 3000, 5000}) {
    const std::string name = "open_" + std::to_string(ms) + ".json";
    const json& d = result.dumpByFile.at(name);
    EXPECT_NEAR(testsupport::findNode(d["tree"], "DinoTrophyPanel")->at("y").get<double>(), 0, 1e-6) << name;
    const auto order = drawOrder(d["tree"]);
    const size_t panel = drawnAt(order, "DinoTrophyPanel");
    ASSERT_LT(panel, order.size());
    for (const char* prefix : {"find_", "dinoSprite", "DustLayer"}) {
      for (const auto& n : nodesNamedLike(d["tree"], prefix)) EXPECT_LT(drawnAt(order, n["name"]), panel) << name;
    }
  }
  EXPECT_TRUE(result.dumpByFile.at("open_3000.json")["levelInfo"]["digging"]["assembling"].get<bool>());
  // The panel's page hides all of it: the finds held up and flying together, the sparks, the
  // dinosaur fading in and moving, the buttons changing, pixel for pixel.
  for (const char* later : {"open_2000.png", "open_3000.png", "open_5000.png", "open_done.png"})
    EXPECT_EQ(pixelse2e::differingPixels(tmp / "open_1000.png", tmp / later), 0) << later;
}

TEST_F(Digging, TwoTapsOnResetStartOneNewLevel) {
  const std::string single = kDismissInstructions + diggingTap(kResetX, kButtonY) + "wait 600\ndump level.json\n";
  auto once = run(single);
  ASSERT_EQ(once.exitStatus, 0) << once.out << once.err;
  forget();
  auto twice = run(kDismissInstructions + diggingTap(kResetX, kButtonY) + "wait 30\n" + diggingTap(kResetX, kButtonY) +
                   "wait 570\ndump level.json\n");
  ASSERT_EQ(twice.exitStatus, 0) << twice.out << twice.err;
  // The same seed, one draw: the second tap changed nothing.
  EXPECT_EQ(twice.dumpByFile.at("level.json")["levelInfo"], once.dumpByFile.at("level.json")["levelInfo"]);
  for (const char* key : {"lastDino", "lastDrop1", "lastDrop2"}) {
    EXPECT_EQ(twice.dumpByFile.at("level.json")["globalState"][key], once.dumpByFile.at("level.json")["globalState"][key])
        << key;
  }
}

struct BackCase {
  const char* what;
  std::string script;
  bool quits;
  std::vector<std::pair<std::string, double>> hintOffsets;  // dump -> textGroup y
};

class BackKey : public Digging, public ::testing::WithParamInterface<BackCase> {};

std::string diggingBack() { return "key back down\nkey back up\n"; }

TEST_P(BackKey, TwoPressesWithinTheHintsWindowLeave) {
  const BackCase& c = GetParam();
  auto result = run(kDismissInstructions + c.script);
  ASSERT_EQ(result.exitStatus, 0) << result.out << result.err;
  EXPECT_EQ(result.out.find("Quit: ") != std::string::npos, c.quits) << c.what << "\n" << result.out;
  for (const auto& [file, y] : c.hintOffsets) {
    ASSERT_TRUE(result.dumpByFile.count(file)) << c.what << " " << file;
    auto hint = testsupport::findNode(result.dumpByFile.at(file)["tree"], "textGroup");
    ASSERT_TRUE(hint) << c.what;
    EXPECT_NEAR((*hint)["y"].get<double>(), y, 1e-6) << c.what << " " << file;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, BackKey,
    ::testing::Values(
        BackCase{"twice within 2250 ms", diggingBack() + "wait 600\ndump a.json\n" + "wait 1400\n" + diggingBack() + "dump b.json\n",
                 true, {{"a.json", 50}}},
        BackCase{"again after 2300 ms: the count restarts, the hint's return is still pending",
                 diggingBack() + "wait 2300\n" + diggingBack() + "wait 100\ndump a.json\nwait 1200\ndump b.json\n",
                 false, {{"a.json", 50}, {"b.json", 0}}},
        BackCase{"the restarted count: a press 1500 ms after it leaves",
                 diggingBack() + "wait 2300\n" + diggingBack() + "wait 1500\n" + diggingBack() + "dump never.json\n", true, {}},
        BackCase{"again after 3600 ms: a new hint slides down",
                 diggingBack() + "wait 3600\ndump a.json\n" + diggingBack() + "wait 600\ndump b.json\n", false,
                 {{"a.json", 0}, {"b.json", 50}}}));

// The press that closes a panel is the panel's whole: its key-up counts for nothing, and the
// two-press exit works as ever afterwards, also after a first press counted before the panel.
TEST_F(Digging, APanelClosedWithTheBackKeyTakesThePressWholeAndTheExitStillWorks) {
  auto result = run(kDismissInstructions + diggingBack() + "wait 300\n" + diggingTap(kDinoButtonX, kButtonY) +
                    "wait 1200\ndump open.json\n" + "key back down\nwait 1200\ndump closed.json\nkey back up\n" +
                    "wait 600\ndump after.json\n" + diggingTap(kDropButtonX, kButtonY) + "wait 1200\ndump drops.json\n" +
                    diggingBack() + "wait 4000\n" + diggingBack() + "wait 600\ndump hint.json\n" + diggingBack() + "dump never.json\n");
  ASSERT_EQ(result.exitStatus, 0) << result.out << result.err;
  auto panel = [&](const char* file, const char* name) {
    return *testsupport::findNode(result.dumpByFile.at(file)["tree"], name);
  };
  EXPECT_NEAR(panel("open.json", "DinoTrophyPanel")["y"].get<double>(), 0, 1e-6);
  EXPECT_FALSE(panel("open.json", "resetButton")["enabled"].get<bool>());
  EXPECT_NEAR(panel("closed.json", "DinoTrophyPanel")["y"].get<double>(), 320, 1e-6);
  EXPECT_TRUE(panel("closed.json", "resetButton")["enabled"].get<bool>());
  // The key-up after the panel closed was no second press (which would have left, then
  // have jammed the count for good): the game carries on and the buttons work.
  EXPECT_TRUE(result.dumpByFile.count("after.json")) << result.out;
  EXPECT_NEAR(panel("drops.json", "DropTrophyPanel")["y"].get<double>(), 0, 1e-6);
  // The back press that closed the item panel counted for nothing either; later presses
  // show the hint and two within 2250 ms leave.
  EXPECT_NEAR(panel("hint.json", "textGroup")["y"].get<double>(), 50, 1e-6);
  EXPECT_FALSE(result.dumpByFile.count("never.json"));
  EXPECT_NE(result.out.find("Quit: back key"), std::string::npos) << result.out;
}

TEST_F(Digging, OnlyANewLevelSendsAScreenViewNamedAfterItsLandscape) {
  testsupport::LocalCollector collector;
  auto result = run(kDismissInstructions + "net-idle 3000\n" + diggingTap(kResetX, kButtonY) + "wait 300\ndump after.json\n" +
                        "net-idle 3000\nquit\n",
                    {"--ga-id", "UA-777-1", "--analytics-url", collector.collectUrl(), "--promo-url", "http://127.0.0.1:9/"});
  ASSERT_EQ(result.exitStatus, 0) << result.out << result.err;
  const int level = result.dumpByFile.at("after.json")["levelInfo"]["level"];
  auto views = collector.bodiesWith("t=screenview");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_NE(views[0].find("cd=" + std::to_string(level)), std::string::npos) << views[0];
}

}  // namespace
