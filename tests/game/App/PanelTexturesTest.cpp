// The collection panels' pictures and silhouettes become textures while the game screen is
// shown, a few a frame, so the frames a panel slides in over only draw.
#include <gtest/gtest.h>

#include "engine/backend/headless/Offscreen.h"
#include "engine/display/DrawRecording.h"
#include "game/App.h"
#include "game/Scenes/Game/GameScene.h"
#include "tests/game/App/AppTestBed.h"

namespace game::testing {
namespace {

class PanelTexturesTest : public testsupport::TempDirTest {
protected:
  void SetUp() override {
    AppSetup setup;
    setup.realResources = true;
    setup.flags.startScene = kGameScene;
    bed = std::make_unique<AppTestBed>(tmp, setup);
    bed->start();
    bed->app->state.numberOfLaunches = 2;  // no instructions over the game
  }
  void TearDown() override { bed.reset(); }

  // One frame as the window runs it; answers the textures its drawing made.
  int frame() {
    engine::DrawRecording calls;
    bed->engine->setDrawRecording(&calls);
    bed->frames(1);
    screen.render(*bed->engine);
    bed->engine->setDrawRecording(nullptr);
    return calls.texturesMade();
  }
  GameScene& scene() { return *static_cast<GameScene*>(bed->engine->scenes().scene(kGameScene)); }

  std::unique_ptr<AppTestBed> bed;
  engine::Offscreen screen{570, 320};
};

TEST_F(PanelTexturesTest, AfterTheScreenHasRunAWhileOpeningEitherPanelMakesNoTexture) {
  int madeWhileIdle = 0;
  for (int i = 0; i < 30; ++i) madeWhileIdle += frame();
  EXPECT_GT(madeWhileIdle, 2 * engine::Engine::kPreparedPerFrame) << "the panels' pictures, made ahead";
  EXPECT_FALSE(bed->engine->hasPrepareWork());

  for (bool drops : {true, false}) {
    Manager& manager = scene().level()->manager();
    if (drops) manager.toggleDrops(scene());
    else manager.toggleDinos(scene());
    int made = 0;
    // The whole slide, until the panel rests over the screen.
    for (int i = 0; i < 70; ++i) made += frame();
    EXPECT_EQ(made, 0) << (drops ? "items" : "dinosaurs");
    if (drops) manager.toggleDrops(scene());
    else manager.toggleDinos(scene());
    for (int i = 0; i < 70; ++i) frame();
  }
}

}  // namespace
}  // namespace game::testing
