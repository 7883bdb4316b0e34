// A level's background is decoded on the picture worker, as in the window: starting a level
// never waits for it, the last level's picture stays until the new one has arrived, and a
// level started while another's picture is still decoding ends with its own picture.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/display/Image.h"
#include "game/App.h"
#include "game/Scenes/Game/GameScene.h"
#include "tests/game/App/AppTestBed.h"

namespace game::testing {
namespace {

class LevelBackgroundTest : public testsupport::TempDirTest {
protected:
  void SetUp() override {
    AppSetup setup;
    setup.realResources = true;
    setup.pictureWorker = true;
    setup.flags.startScene = kGameScene;
    bed = std::make_unique<AppTestBed>(tmp, setup);
    bed->start();
    bed->frames(2);
  }
  void TearDown() override { bed.reset(); }

  Manager& manager() const {
    auto* game = dynamic_cast<GameScene*>(bed->engine->scenes().scene(kGameScene));
    return game->level()->manager();
  }
  // Every background in the tree (there must be one at most).
  std::vector<std::string> shown() const {
    std::vector<std::string> paths;
    std::function<void(const engine::DisplayObject&)> walk = [&](const engine::DisplayObject& o) {
      if (o.name == "GameBackground") paths.push_back(static_cast<const engine::Image&>(o).path());
      if (auto g = dynamic_cast<const engine::Group*>(&o))
        for (const auto& c : g->children()) walk(*c);
    };
    walk(*bed->engine->stage().root());
    return paths;
  }
  std::string levelPicture() const {
    return bed->app->catalogue.levels.at(size_t(manager().levelInfo().level - 1));
  }
  // Runs frames until the level's own picture is shown (at most 10 s of real time).
  bool settles() {
    for (int i = 0; i < 1000; ++i) {
      bed->frames(1);
      if (shown() == std::vector<std::string>{levelPicture()}) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // A new level whose picture differs from the one shown.
  void newLevelWithAnotherPicture() {
    const auto before = shown();
    for (int i = 0; i < 50; ++i) {
      manager().initLevel();
      if (std::vector<std::string>{levelPicture()} != before) return;
    }
    FAIL() << "every level drew the same picture";
  }

  std::unique_ptr<AppTestBed> bed;
};

TEST_F(LevelBackgroundTest, ALevelStartedBeforeItsPictureIsDecodedShowsTheLastOneMeanwhile) {
  ASSERT_TRUE(settles()) << "the first level's picture arrives";
  const auto last = shown();
  newLevelWithAnotherPicture();
  // However long the worker has had, nothing reaches the tree outside a frame.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(shown(), last) << "the last level's picture stays until the new one is delivered";
  ASSERT_TRUE(settles());
  EXPECT_EQ(shown().size(), 1u);
}

TEST_F(LevelBackgroundTest, ALevelStartedWhileTheLastOnesPictureDecodesEndsWithItsOwn) {
  ASSERT_TRUE(settles());
  // Three levels in a row within one turn of the event thread: the first two pictures are
  // still on the worker (or waiting in the queue) when the next level starts.
  for (int i = 0; i < 3; ++i) newLevelWithAnotherPicture();
  ASSERT_TRUE(settles()) << "the latest level's picture, and nothing else, ends shown";
  // Late completions of the outdated levels change nothing.
  bed->frames(30);
  EXPECT_EQ(shown(), std::vector<std::string>{levelPicture()});
}

TEST_F(LevelBackgroundTest, LeavingTheScreenWhileThePictureDecodesShowsItNowhere) {
  ASSERT_TRUE(settles());
  newLevelWithAnotherPicture();
  const std::string outdated = levelPicture();
  bed->engine->scenes().gotoScene(kMenuScene);
  for (int i = 0; i < 60; ++i) {
    bed->frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (const auto& path : shown()) EXPECT_NE(path, outdated) << "the outdated picture came back";
}

}  // namespace
}  // namespace game::testing
