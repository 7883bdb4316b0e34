// Where the menu's play button leads: the configured screen, and the game screen when the
// configuration names none.
#include <gtest/gtest.h>

#include "game/App.h"
#include "tests/game/App/AppTestBed.h"

namespace game::testing {
namespace {

class MenuPlayTest : public testsupport::TempDirTest {
protected:
  void SetUp() override {
    AppSetup setup;
    setup.realResources = true;
    bed = std::make_unique<AppTestBed>(tmp, setup);
    bed->start();
    bed->frames(2);
  }
  void TearDown() override { bed.reset(); }

  // A tap on the play button once the menu's buttons have faded in, then half a second.
  std::string sceneAfterPlay() {
    EXPECT_EQ(bed->engine->scenes().currentSceneName(), kMenuScene);
    bed->frames(180);
    const auto& c = bed->engine->content();
    engine::InputRouter& input = bed->engine->input();
    const double now = bed->engine->nowMs();
    input.touch(engine::TouchPhase::Began, c.centerX(), c.centerY(), 1, now);
    input.touch(engine::TouchPhase::Ended, c.centerX(), c.centerY(), 1, now + 50);
    bed->frames(30);
    return bed->engine->scenes().currentSceneName();
  }

  std::unique_ptr<AppTestBed> bed;
};

TEST_F(MenuPlayTest, PlayOpensTheGameScreen) { EXPECT_EQ(sceneAfterPlay(), kGameScene); }

TEST_F(MenuPlayTest, PlayOpensTheGameScreenWhenNoScreenIsConfigured) {
  bed->app->state.sceneToGoToOnPlayButton.clear();
  EXPECT_EQ(sceneAfterPlay(), kGameScene);
}

}  // namespace
}  // namespace game::testing
