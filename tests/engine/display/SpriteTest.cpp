/*
 * Plays sprites over a four-frame sheet by feeding them clock values by hand, so the expected
 * frame follows from arithmetic instead of real time. The fixture writes a 40 x 10 picture and
 * cuts it into 10 x 10 frames. Frames count from 1, and a sprite measures time between the values
 * given to advance.
 */
#include "engine/display/Sprite.h"

#include <gtest/gtest.h>

#include "tests/engine/display/TestImages.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

class SpriteTest : public testsupport::TempDirTest {
protected:
  void SetUp() override {
    testing::writePng(tmp / "res/sheet.png", 40, 10, 10, 20, 30);
    sheet = std::make_shared<ImageSheet>(store, "sheet.png", 10, 10, 4);
  }
  // Declared in order of need: the store is built from `files` and is destroyed before it.
  io::FileSystem files{tmp / "d", tmp / "c", tmp / "res"};
  ImageStore store{files};
  ImageSheetPtr sheet;
};

TEST_F(SpriteTest, PlaysASequenceAtItsTimeAndEndsAfterItsLoops) {
  Sprite s(sheet, {frameRun("walk", 1, 4, 400, 2)});
  std::vector<SpritePhase> phases;
  s.onPhase = [&](SpritePhase p) { phases.push_back(p); };
  s.setSequence("walk");
  s.play();
  s.advance(1000);  // first frame of play: the clock starts here
  s.advance(1150);
  // 400 over four frames is 100 a frame, so 150 after the start falls in frame 2.
  EXPECT_EQ(s.frame(), 2);
  s.advance(1450);
  EXPECT_EQ(s.frame(), 1);  // second pass
  s.advance(1850);
  // Two passes last 800; at 850 the sprite has stopped and holds its last frame.
  EXPECT_EQ(s.frame(), 4);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(phases, (std::vector<SpritePhase>{SpritePhase::Began, SpritePhase::Loop, SpritePhase::Ended}));
}

TEST_F(SpriteTest, PauseHoldsTheFrameAndPlayResumesFromIt) {
  Sprite s(sheet, {frameRun("loop", 1, 4, 400, 0)});
  s.play();
  s.advance(0);
  s.advance(250);
  EXPECT_EQ(s.frame(), 3);
  s.pause();
  s.advance(5000);
  EXPECT_EQ(s.frame(), 3);
  s.play();
  // Only restarts the clock, so the time spent paused does not count.
  s.advance(6000);
  s.advance(6100);
  EXPECT_EQ(s.frame(), 4);
}

TEST_F(SpriteTest, SetFrameAndNamedSequencesWithOwnFrames) {
  SpriteSequence odd{"odd", {1, 3}, 200, 0};
  Sprite s(sheet, {frameRun("all", 1, 4, 400, 0), odd});
  s.setSequence("odd");
  s.setFrame(2);
  EXPECT_EQ(s.sheetFrame(), 3);
  // Past the end of a two-frame sequence, so it clamps to 2.
  s.setFrame(99);
  EXPECT_EQ(s.frame(), 2);
  s.setSequence("unknown");
  EXPECT_EQ(s.sequence(), "all");
}

TEST_F(SpriteTest, SheetDecodedWhenDrawnIsCutAtOnceAndReadWhenASpriteFirstDrawsIt) {
  auto later = std::make_shared<ImageSheet>(store, "sheet.png", 10, 10, 4, ImageSheet::WhenDrawn{});
  EXPECT_EQ(later->picture(), nullptr);
  const SDL_Rect fourth = later->frameRect(4);
  EXPECT_EQ(fourth.x, 30) << "four frames in one row, known from the header";
  EXPECT_EQ(fourth.y, 0);
  Sprite hidden(later, {});
  EXPECT_EQ(hidden.width, 10);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  hidden.draw(DrawContext{r, 1, 0}, Affine{}, 1);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
  ASSERT_NE(later->picture(), nullptr);
  EXPECT_EQ(later->picture()->pixelWidth(), 40);
}

}  // namespace
}  // namespace engine
