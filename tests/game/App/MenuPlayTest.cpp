// Where the menu's play button leads: the configured screen, and the game screen when the
// configuration names none; and the buttons' sizes on a small screen, visit after visit.
#include <gtest/gtest.h>

#include "engine/scenes/Scene.h"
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

// On a small screen the settings button is made from the halved side; the play button keeps its
// 90 units. The menu is built anew on each return from the game: no visit may halve again.
TEST_F(MenuPlayTest, ASmallScreensButtonsKeepTheirSizesOnEveryVisit) {
  bed->app->state.reduceSize = true;
  bed->app->state.showSettingsButton = true;
  for (int visit = 1; visit <= 3; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    bed->engine->scenes().gotoScene(kGameScene);
    bed->frames(60);
    bed->engine->scenes().gotoScene(kMenuScene);
    bed->frames(60);
    engine::Scene* menu = bed->engine->scenes().scene(kMenuScene);
    ASSERT_NE(menu, nullptr);
    auto play = menu->view()->findByName("playButton");
    auto settings = menu->view()->findByName("settingsButton");
    ASSERT_TRUE(play && settings);
    EXPECT_NEAR(play->localBounds().width(), 90, 1e-9);
    EXPECT_NEAR(settings->localBounds().width(), 0.6 * 45, 1e-9);
  }
}

}  // namespace
}  // namespace game::testing
