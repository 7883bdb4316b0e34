// Every way out of the app waits for the parental gate: the rating page, the promoted app's
// store page, the social page and a More Games app's page, on every store and whatever the
// configuration's "mainmenu.parentgate", "moregames.parentgate" and "moregames.appleparentgate"
// say. Nothing opens before the right answer; the right answer opens it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/gui/Widgets.h"
#include "engine/io/Json.h"
#include "game/Scenes/Shared/SceneNames.h"
#include "tests/game/App/AppTestBed.h"

namespace game::testing {
namespace {

struct WaysOutCase {
  const char* store;
  int menuGate, gridGate, appleGate;  // the configuration's three flags
};

std::string waysOutName(const ::testing::TestParamInfo<WaysOutCase>& p) {
  const WaysOutCase& c = p.param;
  return std::string(c.store) + "Flags" + std::to_string(c.menuGate) + std::to_string(c.gridGate) +
         std::to_string(c.appleGate);
}

// The shipped configuration as a download would bring it: the flags set as given, every app
// with an App Store id (so the App Store build has something to open too) and the menu's app
// opening its store page (`moregames` 0) unless `moreGames`.
nlohmann::json waysOutConfig(const WaysOutCase& c, bool moreGames = false) {
  auto config = engine::io::readJsonFile(builtResources() / "Promo/Bundle/promoConfig.json").value();
  config["mainmenu"]["parentgate"] = c.menuGate;
  config["moregames"]["parentgate"] = c.gridGate;
  config["moregames"]["appleparentgate"] = c.appleGate;
  config["appconfig"]["moregames"] = moreGames ? 1 : 0;
  for (auto& app : config["apps"]) app["appleid"] = 1000 + app["id"].get<int>();
  return config;
}

class WaysOut : public testsupport::TempDirTest, public ::testing::WithParamInterface<WaysOutCase> {
protected:
  // The third launch (the rating prompt opens) with `config` downloaded by an earlier one.
  void start(const std::string& store, const nlohmann::json& config) {
    std::filesystem::create_directories(tmp / "caches");
    std::filesystem::create_directories(tmp / "documents");
    std::ofstream(tmp / "caches" / "promoConfig.json") << config.dump();
    std::ofstream(tmp / "documents" / "data.json") << R"({"numberOfLaunches": 2})";
    AppSetup setup;
    setup.realResources = true;
    setup.store = store;
    setup.today = engine::system::Date{2026, 4, 12};
    bed = std::make_unique<AppTestBed>(tmp, setup);
    bed->start();
    bed->frames(2);
  }

  engine::Engine& engine() const { return *bed->engine; }
  // Everything opened so far: addresses and the store's rating pop-ups.
  size_t opened() const { return engine().openedUrls().size() + engine().ratingRequests().size(); }

  void tapAt(engine::Point p) {
    engine().dispatchInput(engine::QueuedTouch{engine::TouchPhase::Began, p.x, p.y, 1});
    engine().dispatchInput(engine::QueuedTouch{engine::TouchPhase::Ended, p.x, p.y, 1});
    bed->frames(2);
  }
  // The first object on the stage whose name starts with `name`.
  engine::DisplayObjectPtr find(const std::string& name) const {
    std::function<engine::DisplayObjectPtr(const engine::DisplayObjectPtr&)> walk =
        [&](const engine::DisplayObjectPtr& o) -> engine::DisplayObjectPtr {
      if (o->name.starts_with(name)) return o;
      if (auto g = std::dynamic_pointer_cast<engine::Group>(o))
        for (const auto& child : g->children())
          if (auto hit = walk(child)) return hit;
      return nullptr;
    };
    return walk(engine().stage().root());
  }
  // The open gate's answer, from its question ("3 + 1 = ?"); 0 when no gate is open.
  int gateSum() const {
    auto question = std::dynamic_pointer_cast<engine::gui::Label>(find("question"));
    if (!find(ParentLock::kWindowName) || !question) return 0;
    int a = 0, b = 0;
    return std::sscanf(question->text().c_str(), "%d + %d", &a, &b) == 2 ? a + b : 0;
  }
  void tapObject(const std::string& name) {
    auto object = find(name);
    ASSERT_TRUE(object) << name;
    const engine::Bounds b = object->contentBounds();
    tapAt({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
  }

  // `open` leads out of the app: it opens the gate and nothing else; the gate's `right` or
  // wrong answer then opens what it leads to (`reached`) or nothing.
  void expectGated(const std::string& way, bool right, const std::function<void()>& open,
                   const std::function<bool()>& reached) {
    SCOPED_TRACE(way + (right ? ", the right answer" : ", a wrong answer"));
    const size_t before = opened();
    open();
    const int sum = gateSum();
    ASSERT_GE(sum, 2) << "no gate in front of " << way;
    EXPECT_EQ(opened(), before) << "opened before any answer";
    bed->frames(36);  // the window has faded in
    tapObject("BUT_" + std::to_string(right ? sum : (sum == 5 ? 6 : 5)));
    EXPECT_FALSE(find(ParentLock::kWindowName));
    if (right) {
      EXPECT_TRUE(reached()) << "not opened after the right answer";
    } else {
      EXPECT_EQ(opened(), before) << "opened after a wrong answer";
    }
  }
  // Both answers, the wrong one first.
  void expectGated(const std::string& way, const std::function<void()>& open) {
    for (const bool right : {false, true}) {
      const size_t before = opened();
      expectGated(way, right, open, [&] { return opened() == before + 1; });
    }
  }

  std::unique_ptr<AppTestBed> bed;
};

TEST_P(WaysOut, EveryWayOutWaitsForTheGateWhateverTheFlagsSay) {
  const WaysOutCase& c = GetParam();
  start(c.store, waysOutConfig(c));
  GlobalState& state = bed->app->state;

  ASSERT_TRUE(engine().alerts().open()) << "the third launch's rating prompt";
  expectGated("the rating page", true, [&] { ASSERT_TRUE(engine().alerts().press(1)); bed->frames(2); },
              [&] { return state.rateApp; });

  bed->frames(150);  // the promoted app has slid in, the buttons have faded in
  expectGated("the promoted app's store page", [&] { tapObject("promoButton"); });
  expectGated("the social page", [&] { tapObject("socialButton"); });

  engine().scenes().gotoScene(kMoreGamesScene);
  bed->frames(60);  // every icon has popped in
  expectGated("a More Games app's page", [&] { tapObject("icon:"); });
}

std::vector<WaysOutCase> waysOutCases() {
  std::vector<WaysOutCase> cases;
  for (const char* store : {"google", "amazon", "samsung", "apple", "none"})
    for (int flags = 0; flags < 8; ++flags) cases.push_back({store, flags >> 2 & 1, flags >> 1 & 1, flags & 1});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(StoresAndFlags, WaysOut, ::testing::ValuesIn(waysOutCases()), waysOutName);

// The configuration still chooses what the promoted app opens: More Games is part of the app,
// so it opens at once.
TEST_F(WaysOut, WithMoreGamesConfiguredThePromotedAppOpensItWithoutTheGate) {
  start("google", waysOutConfig({"google", 0, 0, 0}, true));
  ASSERT_TRUE(engine().alerts().press(2));
  bed->frames(150);
  tapObject("promoButton");
  EXPECT_FALSE(find(ParentLock::kWindowName));
  bed->frames(30);
  EXPECT_EQ(engine().scenes().currentSceneName(), kMoreGamesScene);
  EXPECT_EQ(opened(), 0u);
}

}  // namespace
}  // namespace game::testing
