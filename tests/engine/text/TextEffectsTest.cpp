/*
 * Checks the timing arithmetic of text entrances and of the bobbing animation by passing times in
 * milliseconds straight to the state functions. The entrance tests share one configuration, in
 * which the k-th character in turn starts at 500 + 100k and fades for 1000 ms, so neighbouring
 * fades overlap. No clock or renderer takes part; the expected values follow from the arguments
 * alone.
 */
#include "engine/text/TextEffects.h"

#include <cmath>

#include <gtest/gtest.h>

namespace engine {
namespace {

TextEntrance titleEntrance() {
  TextEntrance e;
  e.inDelay = 500;
  e.inCharDelay = 100;
  e.inTime = 1000;
  e.fromAlpha = 0;
  return e;
}

struct AlphaCase {
  int index;  // 0-based reading position
  double t;
  double alpha;
};

TEST(TextEntrance, KthCharacterFadesInOnItsTurn) {
  // Character 4 starts at 500 + 4 * 100 = 900, so it is still at 0 at 899 and half way at 1400.
  const AlphaCase cases[] = {
      {0, 0, 0},      {0, 499, 0},     {0, 500, 0},    {0, 1000, 0.5}, {0, 1500, 1},  {0, 4000, 1},
      {1, 600, 0},    {1, 1100, 0.5},  {4, 899, 0},    {4, 1400, 0.5}, {10, 1500, 0}, {10, 2000, 0.5},
      {10, 2499, 0.999}, {10, 2500, 1},
  };
  TextEntrance e = titleEntrance();
  for (const auto& c : cases) {
    CharState s = entranceState(e, c.index, 11, c.t);
    EXPECT_NEAR(s.alpha, c.alpha, 1e-9) << "char " << c.index << " at " << c.t;
    EXPECT_TRUE(s.visible) << "characters are never hidden, before or after";
  }
  // The last of 11 characters sets the end: 500 + 10 * 100 + 1000.
  EXPECT_DOUBLE_EQ(entranceDuration(e, 11), 2500);
}

TEST(TextEntrance, EasingShapesTheFade) {
  TextEntrance e = titleEntrance();
  e.easing = [](double p) { return p * p; };
  EXPECT_NEAR(entranceState(e, 0, 3, 1000).alpha, 0.25, 1e-9);
}

TEST(TextEntrance, RightLeftStartsAtTheLastCharacter) {
  TextEntrance e = titleEntrance();
  e.inMode = EntranceOrder::RightLeft;
  EXPECT_NEAR(entranceState(e, 2, 3, 1000).alpha, 0.5, 1e-9);
  // Index 0 is third in turn, so it starts at 700 and has run 300 of its 1000 ms.
  EXPECT_NEAR(entranceState(e, 0, 3, 1000).alpha, 0.3, 1e-9) << "two turns later";
}

TEST(TextEntrance, HideFlagsAndLoop) {
  TextEntrance e = titleEntrance();
  e.hideCharsBefore = true;
  e.hideCharsAfter = true;
  EXPECT_FALSE(entranceState(e, 0, 2, 100).visible);
  EXPECT_TRUE(entranceState(e, 0, 2, 700).visible);
  EXPECT_FALSE(entranceState(e, 0, 2, 1600).visible);
  e.loop = true;  // lasts 1600 ms for two characters, then again from the start
  EXPECT_NEAR(entranceState(e, 0, 2, 1600 + 1000).alpha, 0.5, 1e-9);
}

TEST(TextAnimation, BobsByYRangeTimesCosineOfTheClock) {
  TextAnimation a;
  a.yRange = 3;
  a.frequency = 300;
  const double kPi = std::acos(-1.0);
  EXPECT_NEAR(animationOffset(a, 0), 3, 1e-9);
  // The frequency divides the clock, so a larger value bobs more slowly.
  EXPECT_NEAR(animationOffset(a, 300 * kPi / 2), 0, 1e-9);
  EXPECT_NEAR(animationOffset(a, 300 * kPi), -3, 1e-9);
  EXPECT_NEAR(animationOffset(a, 1000), 3 * std::cos(1000.0 / 300), 1e-12);
  EXPECT_NEAR(animationOffset(a, 2 * kPi * 300 + 17), animationOffset(a, 17), 1e-9) << "period about 1885 ms";
}

}  // namespace
}  // namespace engine
