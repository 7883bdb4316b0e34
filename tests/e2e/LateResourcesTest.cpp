// The game while its pictures and sounds are still on their way, as in the browser, which
// fetches the game screen's packages and the music after the menu's first frame: the driver
// holds those files back (--late-resources) and lays them in on `arrive`. The menu's music
// starts when its track arrives; a level started early shows "Loading..." until every
// picture and sound of the game screen is there, then plays, and its finds are shown,
// counted and saved with their pictures.
#include <gtest/gtest.h>

#include <sstream>

#include "MenuSupport.h"
#include "engine/io/Json.h"

namespace {

using nlohmann::json;

// What the browser fetches after the menu's first frame.
bool lateResource(const std::string& rel) {
  const auto under = [&rel](const char* folder) { return rel.starts_with(folder); };
  if (under("Resource/gfx/")) return true;
  if (under("Resource/Sounds/")) return !under("Resource/Sounds/navigation");
  if (under("Resource/Images/Backgrounds/")) return !under("Resource/Images/Backgrounds/splash") &&
                                                    !under("Resource/Images/Backgrounds/overlay");
  return under("Resource/Images/Buttons/game_reset") || under("Resource/Images/Buttons/drop_trophy") ||
         under("Resource/Images/Buttons/dino_trophy");
}

class LateResources : public testsupport::TempDirTest {
protected:
  // The resource tree split in two: what the page has before the menu, and what comes later.
  void split() {
    namespace fs = std::filesystem;
    fs::remove_all(tmp / "res");
    fs::remove_all(tmp / "late");
    const fs::path source = QT_DEFAULT_RESOURCE_DIR;
    for (const auto& e : fs::recursive_directory_iterator(source)) {
      if (!e.is_regular_file()) continue;
      const std::string rel = fs::relative(e.path(), source).generic_string();
      const fs::path to = tmp / (lateResource(rel) ? "late" : "res") / rel;
      fs::create_directories(to.parent_path());
      fs::copy_file(e.path(), to);
    }
  }

  testsupport::ProgramRun run(const std::string& script) {
    split();
    // The first launch but one: no instructions over the level.
    menue2e::seedSavedState(tmp, {{"numberOfLaunches", 1}});
    return menue2e::run(tmp, script, {"--resources", (tmp / "res").string(), "--late-resources", (tmp / "late").string()});
  }
};

const std::string kUntilTheLevel =
    "wait 800\ndump menu.json\narrive Resource/Sounds/music1.mp3\nwait 100\ndump music.json\n"
    "touch down 285 160\ntouch up 285 160\nwait 1500\ndump loading.json\n"
    "arrive Resource/gfx/\nwait 1000\ndump partly.json\narrive\nwait 1500\ndump level.json\n";

bool shown(const json& dump, const std::string& name) {
  const auto node = testsupport::findNode(dump.at("tree"), name);
  return node && node->value("visible", false);
}

TEST_F(LateResources, TheMenusMusicWaitsForItsTrackAndALevelForEveryPictureAndSound) {
  auto r = run(kUntilTheLevel);
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("Image not found"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("cannot open"), std::string::npos) << r.out;

  const json& menu = r.dumpByFile.at("menu.json");
  EXPECT_EQ(menu["scene"], "MenuScene");
  EXPECT_FALSE(menu["channels"][0]["playing"].get<bool>()) << "no music before its track is there";
  const json& music = r.dumpByFile.at("music.json")["channels"][0];
  EXPECT_TRUE(music["playing"].get<bool>());
  EXPECT_EQ(music["sound"], "Resource/Sounds/music1.mp3");

  for (const char* name : {"loading.json", "partly.json"}) {
    const json& d = r.dumpByFile.at(name);
    EXPECT_EQ(d["scene"], "GameScene") << name;
    EXPECT_TRUE(shown(d, "LoadingText")) << name << ": \"Loading...\" stays up";
    EXPECT_FALSE(d.contains("levelInfo")) << name << ": no level yet";
    EXPECT_FALSE(testsupport::findNode(d["tree"], "resetButton")) << name;
  }
  const json& level = r.dumpByFile.at("level.json");
  ASSERT_TRUE(level.contains("levelInfo")) << r.out;
  EXPECT_FALSE(shown(level, "LoadingText"));
  EXPECT_TRUE(testsupport::findNode(level["tree"], "resetButton"));
  EXPECT_TRUE(level["channels"][0]["playing"].get<bool>()) << "the level's own track";
}

TEST_F(LateResources, ALevelStartedBeforeItsPicturesArrivedCountsAndSavesItsFinds) {
  auto first = run(kUntilTheLevel);
  ASSERT_EQ(first.exitStatus, 0) << first.out << first.err;
  // The spot whose item lies highest, dug through (the same seed draws the same level).
  const json& spots = first.dumpByFile.at("level.json")["levelInfo"]["digging"]["spots"];
  int best = -1, bestLayer = 99;
  for (int i = 0; i < int(spots.size()); ++i)
    for (const auto& [layer, find] : spots[size_t(i)]["layers"].items())
      if (find["type"] == "drop" && std::stoi(layer) < bestLayer) best = i, bestLayer = std::stoi(layer);
  ASSERT_GE(best, 0);
  const json& spot = spots[size_t(best)];
  const double x = spot["rect"]["x"], y = spot["rect"]["y"], w = spot["rect"]["width"], h = spot["rect"]["height"];
  std::ostringstream dig;
  dig << kUntilTheLevel << "touch down " << double(spot["home"]["x"]) << " " << double(spot["home"]["y"]) << "\n";
  for (int k = 1; k <= 17; ++k) dig << "wait 650\ntouch move " << x + w * (k % 2 ? 0.3 : 0.7) << " " << y + h / 2 << "\n";
  dig << "touch up " << x + w / 2 << " " << y + h / 2 << "\nwait 3000\ndump dug.json\n";

  auto r = run(dig.str());
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("Image not found"), std::string::npos) << r.out;
  const json& dug = r.dumpByFile.at("dug.json");
  int counted = 0;
  for (const auto& n : dug["globalState"]["dropTrophies"]) counted += n.is_number() ? n.get<int>() : 0;
  EXPECT_EQ(counted, 1) << "the item is counted";
  const json saved = engine::io::readJsonFile(tmp / "run" / "data" / "data.json").value_or(json());
  EXPECT_EQ(saved["dropTrophies"], dug["globalState"]["dropTrophies"]) << "and saved";
  // Shown with its picture, at a size.
  const int image = spot["layers"][std::to_string(bestLayer)]["index"];
  const auto find = testsupport::findNode(dug["tree"], "find_drop_" + std::to_string(image));
  ASSERT_TRUE(find) << "find_drop_" << image;
  EXPECT_GT(find->value("width", 0.0), 0);
  EXPECT_NE(find->value("image", ""), "");
}

// The menu drawn before its denser pictures arrived takes them as they come.
TEST_F(LateResources, APictureDrawnBeforeItsSharperTwinArrivedTakesItOnceThere) {
  namespace fs = std::filesystem;
  split();
  for (const char* twin : {"Resource/Images/Backgrounds/splash@2x.jpg", "Resource/Images/Backgrounds/splash@3x.jpg"}) {
    if (!fs::exists(tmp / "res" / twin)) continue;
    fs::create_directories((tmp / "late" / twin).parent_path());
    fs::rename(tmp / "res" / twin, tmp / "late" / twin);
  }
  auto r = menue2e::run(tmp, "wait 800\nscreenshot a.png\ndump before.json\narrive\nwait 100\nscreenshot b.png\n"
                             "dump after.json\n",
                        {"--resources", (tmp / "res").string(), "--late-resources", (tmp / "late").string(),
                         "--window", "1136x640"});
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  const auto file = [&](const char* dump) {
    const auto node = testsupport::findNode(r.dumpByFile.at(dump)["tree"], "background");
    return node ? node->value("file", "") : "";
  };
  EXPECT_EQ(file("before.json"), "Resource/Images/Backgrounds/splash.jpg");
  EXPECT_NE(file("after.json"), "Resource/Images/Backgrounds/splash.jpg") << "a denser twin, once it is there";
  EXPECT_TRUE(file("after.json").starts_with("Resource/Images/Backgrounds/splash@")) << file("after.json");
}

TEST_F(LateResources, ArriveWithoutLateResourcesIsAScriptError) {
  auto r = menue2e::run(tmp, "arrive\n");
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.err.find("arrive needs --late-resources"), std::string::npos) << r.err;
}

}  // namespace
