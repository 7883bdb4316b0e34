// The rules of a level that need no screen: the draw, the landscape's cover scale, the
// pacing of dig strokes and where the skeleton stands.
#include <gtest/gtest.h>

#include <set>

#include "game/Classes/LevelDraw.h"
#include "game/Configs/GameConfig.h"
#include "game/Scenes/Game/SkeletonLayout.h"
#include "game/Scenes/Game/StrokePacer.h"

namespace game {
namespace {

struct DrawCase {
  int lastDino, lastDrop1, lastDrop2;
};

class LevelDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(LevelDrawTest, NeverRepeatsThePreviousLevelAndCoversEverythingElse) {
  const DrawCase c = GetParam();
  std::mt19937 random(1234);
  std::set<int> dinos, drops;
  for (int i = 0; i < 4000; ++i) {
    LevelDraw d = drawLevel(random, c.lastDino, c.lastDrop1, c.lastDrop2, 24, 90);
    ASSERT_NE(d.dino, c.lastDino);
    ASSERT_GE(d.dino, 1);
    ASSERT_LE(d.dino, 24);
    for (int drop : {d.drop1, d.drop2}) {
      ASSERT_NE(drop, c.lastDrop1);
      ASSERT_NE(drop, c.lastDrop2);
      ASSERT_GE(drop, 1);
      ASSERT_LE(drop, 90);
      drops.insert(drop);
    }
    ASSERT_NE(d.drop1, d.drop2);
    dinos.insert(d.dino);
  }
  // Everything but the previous level's picks can come up.
  EXPECT_EQ(dinos.size(), c.lastDino == 0 ? 24u : 23u);
  size_t excluded = (c.lastDrop1 != 0) + (c.lastDrop2 != 0 && c.lastDrop2 != c.lastDrop1);
  EXPECT_EQ(drops.size(), 90u - excluded);
}

INSTANTIATE_TEST_SUITE_P(Previous, LevelDrawTest,
                         ::testing::Values(DrawCase{5, 3, 40}, DrawCase{0, 0, 0}, DrawCase{24, 1, 90},
                                           DrawCase{1, 90, 89}));

TEST(LevelDraw, TheNextLevelAvoidsWhatThisOneDrew) {
  std::mt19937 random(99);
  LevelDraw previous = drawLevel(random, 0, 0, 0, 24, 90);
  for (int i = 0; i < 500; ++i) {
    LevelDraw next = drawLevel(random, previous.dino, previous.drop1, previous.drop2, 24, 90);
    ASSERT_NE(next.dino, previous.dino);
    ASSERT_NE(next.drop1, previous.drop1);
    ASSERT_NE(next.drop1, previous.drop2);
    ASSERT_NE(next.drop2, previous.drop1);
    ASSERT_NE(next.drop2, previous.drop2);
    previous = next;
  }
}

TEST(CoverScale, CoversTheViewableAreaAndOverflowsOneAxis) {
  const double s = coverScale(1024, 640, 568, 320);
  EXPECT_NEAR(s, 0.5547, 1e-4);
  EXPECT_NEAR(1024 * s, 568, 1e-9);
  EXPECT_NEAR(640 * s - 320, 35, 0.5);
  // A tall area: the height decides.
  EXPECT_NEAR(coverScale(1024, 640, 400, 400), 0.625, 1e-9);
}

TEST(StrokePacer, CountsAtMostOneStrokePerIntervalOfTheDigSound) {
  StrokePacer pacer;
  pacer.start(400);
  EXPECT_DOUBLE_EQ(pacer.intervalMs(), 440);
  int strokes = 0;
  // A finger moving every frame for 4.4 s: the first movement counts, then one per 440 ms.
  for (double t = 100; t < 4500; t += 1000.0 / 60) strokes += pacer.stroke(t);
  EXPECT_EQ(strokes, 10);
}

TEST(StrokePacer, ANewTouchCountsItsFirstMovementAtOnce) {
  StrokePacer pacer;
  pacer.start(400);
  EXPECT_TRUE(pacer.stroke(10));
  EXPECT_FALSE(pacer.stroke(450));  // exactly 440 ms later is not "more than"
  EXPECT_TRUE(pacer.stroke(451));
  pacer.start(400);
  EXPECT_TRUE(pacer.stroke(452));
}

TEST(Skeleton, TheFirstEggSetStandsCentredOnTheViewableArea) {
  GameConfig catalogue("en_US", 568, 320);
  const PieceList& eggs = *catalogue.eggs.at(0);
  SkeletonBox box = skeletonBox(eggs);
  EXPECT_NEAR(box.width(), 307.2, 1e-9);
  EXPECT_NEAR(box.height(), 247.8, 1e-9);
  SkeletonOrigin o = skeletonOrigin(eggs, 568, 320);
  EXPECT_NEAR(o.x, 130.4, 1e-9);
  EXPECT_NEAR(o.y, 36.1, 1e-9);
}

TEST(Skeleton, TheBoxOffsetIsNotSubtracted) {
  // Pieces that start away from the frame's corner: only the box's size moves the origin.
  PieceList pieces{{"a", 50, 20, 100, 40}, {"b", 120, 30, 80, 60}};
  SkeletonBox box = skeletonBox(pieces);
  EXPECT_DOUBLE_EQ(box.width(), 150);
  EXPECT_DOUBLE_EQ(box.height(), 70);
  SkeletonOrigin o = skeletonOrigin(pieces, 570, 320);
  EXPECT_DOUBLE_EQ(o.x, 210);
  EXPECT_DOUBLE_EQ(o.y, 125);
}

}  // namespace
}  // namespace game
