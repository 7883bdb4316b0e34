// More Games' full-screen background is decoded on the picture workers, as its icons are: the
// frame the screen is built in has none of it (the solid colour shows meanwhile), then the
// picture comes and the colour goes.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/display/Image.h"
#include "game/Scenes/Shared/SceneNames.h"
#include "tests/game/App/AppTestBed.h"

namespace game::testing {
namespace {

class MoreGamesBackground : public testsupport::TempDirTest {
protected:
  void start() {
    AppSetup setup;
    setup.realResources = true;
    setup.pictureWorker = true;
    bed = std::make_unique<AppTestBed>(tmp, setup);
    bed->start();
    bed->frames(10);
  }
  void TearDown() override { bed.reset(); }

  engine::DisplayObjectPtr part(const std::string& name) const {
    return bed->engine->scenes().scene(kMoreGamesScene)->view()->findByName(name);
  }
  // Frames until `done` (at most 10 s of real time: the workers decode in real time).
  template <class Done>
  bool framesUntil(Done done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
      bed->frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }

  std::unique_ptr<AppTestBed> bed;
};

TEST_F(MoreGamesBackground, TheFrameTheScreenIsBuiltInWaitsForNoneOfItsBackground) {
  start();
  bed->engine->scenes().gotoScene(kMoreGamesScene);
  auto picture = std::dynamic_pointer_cast<engine::Image>(part("promoBackground"));
  ASSERT_TRUE(picture) << "the shipped configuration's background";
  EXPECT_EQ(picture->path(), "Promo/Bundle/Images/moregames_background.jpg");
  EXPECT_FALSE(picture->picture()) << "decoded in the frame the screen is built in";
  auto colour = part("promoBackgroundColour");
  ASSERT_TRUE(colour);
  EXPECT_TRUE(colour->visible) << "the solid colour covers the window meanwhile";

  ASSERT_TRUE(framesUntil([&] { return picture->picture() != nullptr; }));
  bed->frames(1);
  EXPECT_FALSE(colour->visible) << "gone once the picture is there";
}

}  // namespace
}  // namespace game::testing
