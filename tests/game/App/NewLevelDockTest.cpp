// A new level starts the dock from its first place again: its first find flies to the top
// place, not below the last level's finds.
#include <gtest/gtest.h>

#include <fstream>

#include "game/Scenes/Game/GameScene.h"
#include "tests/game/App/AppTestBed.h"

namespace game::testing {
namespace {

class NewLevelDock : public testsupport::TempDirTest {
protected:
  void SetUp() override {
    // The third launch: no instructions over the game.
    std::filesystem::create_directories(tmp / "documents");
    std::ofstream(tmp / "documents" / "data.json") << R"({"numberOfLaunches": 2})";
    AppSetup setup;
    setup.realResources = true;
    setup.flags.startScene = kGameScene;
    bed = std::make_unique<AppTestBed>(tmp, setup);
    bed->start();
    bed->frames(60);
  }
  void TearDown() override { bed.reset(); }

  GameScene& game() const { return *dynamic_cast<GameScene*>(bed->engine->scenes().scene(kGameScene)); }
  DiggingSpots& spots() const { return game().level()->spots(); }

  void touch(engine::TouchPhase phase, double x, double y) {
    bed->engine->dispatchInput(engine::QueuedTouch{phase, x, y, 1});
  }
  // The finds of this level that have gone to the dock, by their place.
  std::vector<const DiggingSpots::Find*> docked() const {
    std::vector<const DiggingSpots::Find*> out;
    for (const auto& s : spots().spots())
      for (const auto& [frame, find] : s.layers)
        if (find.dockPlace > 0) out.push_back(&find);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->dockPlace < b->dockPlace; });
    return out;
  }
  // Digs spot after spot, a stroke each 700 ms, until `count` finds of the level are docked.
  void digUntilDocked(size_t count) {
    for (size_t i = 0; i < spots().spots().size() && docked().size() < count; ++i) {
      const auto& s = spots().spots()[i];
      touch(engine::TouchPhase::Began, s.ox, s.oy);
      for (int k = 0; k < 20 && s.state != DiggingSpots::State::Complete && docked().size() < count; ++k) {
        bed->frames(42);
        touch(engine::TouchPhase::Moved, s.rect.x + s.rect.width * (k % 2 ? 0.3 : 0.7), s.rect.y + s.rect.height / 2);
      }
      touch(engine::TouchPhase::Ended, s.rect.x + s.rect.width / 2, s.rect.y + s.rect.height / 2);
    }
    bed->frames(180);  // the finds have flown in
  }

  std::unique_ptr<AppTestBed> bed;
};

TEST_F(NewLevelDock, TheNextLevelsFirstFindTakesTheTopPlace) {
  digUntilDocked(2);
  ASSERT_EQ(docked().size(), 2u);
  EXPECT_EQ(docked()[1]->dockPlace, 2);

  const auto reset = game().view()->findByName("resetButton");
  ASSERT_TRUE(reset);
  const engine::Bounds b = reset->contentBounds();
  touch(engine::TouchPhase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  touch(engine::TouchPhase::Ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  bed->frames(60);
  ASSERT_TRUE(docked().empty()) << "a new level";

  digUntilDocked(1);
  ASSERT_EQ(docked().size(), 1u);
  EXPECT_EQ(docked()[0]->dockPlace, 1);
  const engine::Point top = game().level()->dock().placeCentre(1);
  EXPECT_NEAR(docked()[0]->dockedAt.y, top.y, 1e-9) << "flown to the dock's top place";
}

}  // namespace
}  // namespace game::testing
