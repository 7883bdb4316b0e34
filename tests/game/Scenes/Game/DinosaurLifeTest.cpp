// The living dinosaur: how each kind moves, and its life on a sprite (moving only while alive,
// a touch calling again no oftener than the call lasts, the resting pose at the end).
#include <gtest/gtest.h>

#include <algorithm>

#include "game/Scenes/Game/DinosaurLife.h"
#include "tests/game/Scenes/Game/DiggingTestBed.h"

namespace game {
namespace {

// Checks the dinosaurs' motion at two levels: the pose as a function of time, sampled without an
// engine, and then a life running on a sprite in a headless engine. For the poses, rangeOver()
// gathers the smallest and largest offsets and scales over four seconds, starting from reversed
// extremes so that the first sample replaces both ends. For the life, the fixture advances the
// engine's frames and taps the sprite, and the tests compare it with the place and scale it had
// before.
struct PoseRange {
  double dxMin = 1e9, dxMax = -1e9, dyMin = 1e9, dyMax = -1e9, sxMin = 1e9, sxMax = -1e9, syMin = 1e9, syMax = -1e9;
};

// Takes 801 samples, one each 5 ms from 0 to 4000 inclusive. A negative jumpAt means no jump at
// all.
PoseRange rangeOver(DinoMotion motion, double jumpAt = -1) {
  PoseRange r;
  for (double ms = 0; ms <= 4000; ms += 5) {
    // The last argument is the time since the jump began. With jumpAt 1000 it runs from -1000
    // through 0 at the start of the jump, so negative values have to mean that no jump is under
    // way.
    const DinoPose p = dinoPose(motion, ms, jumpAt < 0 ? -1 : ms - jumpAt);
    r.dxMin = std::min(r.dxMin, p.dx), r.dxMax = std::max(r.dxMax, p.dx);
    r.dyMin = std::min(r.dyMin, p.dy), r.dyMax = std::max(r.dyMax, p.dy);
    r.sxMin = std::min(r.sxMin, p.sx), r.sxMax = std::max(r.sxMax, p.sx);
    r.syMin = std::min(r.syMin, p.sy), r.syMax = std::max(r.syMax, p.sy);
  }
  return r;
}

TEST(DinoPoses, EachKindMovesInItsOwnWayAndNoneGrowsPastItsLargestPose) {
  const PoseRange big = rangeOver(DinoMotion::BreatheAndStamp);
  EXPECT_DOUBLE_EQ(big.dyMin, 0) << "a big one keeps its feet on the ground";
  EXPECT_DOUBLE_EQ(big.dyMax, 0);
  EXPECT_GT(big.syMax - big.syMin, 0.05) << "it breathes and settles with its steps";

  const PoseRange flyer = rangeOver(DinoMotion::HoverAndFlap);
  EXPECT_GT(flyer.dyMax - flyer.dyMin, 15) << "the flyer bobs up and down";
  EXPECT_GT(flyer.sxMax - flyer.sxMin, 0.04) << "and spreads with its wings";

  const PoseRange baby = rangeOver(DinoMotion::BounceInShell);
  // Negative dy is upwards, so a largest dy of 0 means the baby never sinks below its standing
  // place.
  EXPECT_LE(baby.dyMax, 0) << "a baby hops up from where it stands";
  EXPECT_LT(baby.dyMin, -10);
  EXPECT_LT(baby.syMin, 0.95) << "and squashes as it lands";

  for (DinoMotion m : {DinoMotion::BreatheAndStamp, DinoMotion::HoverAndFlap, DinoMotion::BounceInShell}) {
    // The jump starts at 1000 ms, well inside the sampled time, so the range covers the motion
    // before, during and after it.
    const PoseRange jumping = rangeOver(m, 1000);
    EXPECT_LE(std::max(jumping.sxMax, jumping.syMax), DinosaurLife::kLargestPose) << int(m);
    EXPECT_GT(std::min(jumping.sxMin, jumping.syMin), 0.9) << int(m);
    // The jump lifts it on top of what it does anyway.
    EXPECT_LT(dinoPose(m, 1000, DinosaurLife::kJumpMs / 2).dy, dinoPose(m, 1000, -1).dy - 15) << int(m);
  }
}

class DinosaurLifeTest : public testsupport::TempDirTest {
protected:
  void SetUp() override {
    bed = std::make_unique<testing::DiggingTestBed>(tmp);
    auto sheet = std::make_shared<engine::ImageSheet>(bed->engine->images(), "Resource/gfx/t_rex_blue_anim_512_2f.png",
                                                      512, 512, 2);
    sprite = std::make_shared<engine::Sprite>(sheet, std::vector<engine::SpriteSequence>{});
    // With the anchor at the top left, x and y are the sprite's corner, which tap() relies on when
    // it adds its offset.
    sprite->anchorX = sprite->anchorY = 0;
    sprite->x = 100;
    sprite->y = 10;
    sprite->xScale = sprite->yScale = 0.6;
    bed->group->insert(sprite);
    life = std::make_unique<DinosaurLife>(*bed->engine);
    advance(100);
  }
  void advance(double ms) {
    for (double end = now + ms; now < end;) {
      now = std::min(end, now + 1000.0 / 60);
      bed->engine->frame(now);
    }
  }
  bool tap() {
    // Shown at 0.6, the 512 pixel frame is about 307 units wide, so 150 in from the corner is near
    // the middle and stays on the sprite while it hops. The position is read anew for each tap
    // because the sprite moves.
    const double x = sprite->x + 150, y = sprite->y + 150;
    const bool handled = bed->engine->input().touch(engine::TouchPhase::Began, x, y, 3, now);
    bed->engine->input().touch(engine::TouchPhase::Ended, x, y, 3, now);
    return handled;
  }

  double now = 0;
  std::unique_ptr<testing::DiggingTestBed> bed;
  std::shared_ptr<engine::Sprite> sprite;
  std::unique_ptr<DinosaurLife> life;
};

TEST_F(DinosaurLifeTest, ItMovesWhileAliveCallsAgainWhenTouchedAfterItsCallAndEndsInItsRestingPose) {
  int calls = 0;
  // The life lasts 4000 ms and a call 800. Starting counts as the first call, though the callback
  // is not run for it.
  life->start(sprite, DinoMotion::BounceInShell, 4000, 800, [&] { ++calls; });
  EXPECT_TRUE(tap()) << "a touch on it is its own, never a dig";
  EXPECT_EQ(calls, 0) << "it has just called out";
  advance(700);
  const double hopping = sprite->y;
  EXPECT_NE(hopping, 10) << "it moves";
  // Now 850 ms after the start, just past the first call's 800.
  advance(150);
  tap();
  EXPECT_EQ(calls, 1) << "the call has ended: it calls again";
  // 100 ms into the second call, which lasts until about 1650.
  advance(100);
  tap();
  EXPECT_EQ(calls, 1) << "not while that call lasts";
  EXPECT_EQ(life->callsAgain(), 1);
  // Brings the total to 4150 ms, past the end of the life, where place and scale must be exactly
  // those from before the start.
  advance(3200);
  EXPECT_FALSE(life->alive());
  EXPECT_DOUBLE_EQ(sprite->x, 100);
  EXPECT_DOUBLE_EQ(sprite->y, 10);
  EXPECT_DOUBLE_EQ(sprite->xScale, 0.6);
  EXPECT_DOUBLE_EQ(sprite->yScale, 0.6);
  EXPECT_FALSE(tap()) << "after its life a touch is no longer its own";
  EXPECT_EQ(calls, 1);
}

TEST_F(DinosaurLifeTest, StoppedEarlyItRestsAtOnceAndNothingMovesAnyMore) {
  life->start(sprite, DinoMotion::HoverAndFlap, 4000, 800, [] {});
  advance(1300);
  EXPECT_NE(sprite->y, 10);
  life->stop();
  EXPECT_DOUBLE_EQ(sprite->y, 10);
  // Further frames would show a motion that was still running after the stop.
  advance(500);
  EXPECT_DOUBLE_EQ(sprite->y, 10);
  EXPECT_DOUBLE_EQ(sprite->xScale, 0.6);
}

}  // namespace
}  // namespace game
