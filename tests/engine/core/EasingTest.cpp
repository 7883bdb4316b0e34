/*
 * Checks the easing functions, which turn a fraction of time into a fraction of progress, against
 * known values, for the size of OutBack's overshoot and for times outside 0 to 1.
 */
#include "engine/core/Easing.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EaseCase {
  Easing easing;
  double t, expected;
};

// Reference values of the standard Penner curves.
const EaseCase kCases[] = {
    {Easing::Linear, 0, 0},          {Easing::Linear, 0.25, 0.25},       {Easing::Linear, 1, 1},
    {Easing::OutCubic, 0, 0},        {Easing::OutCubic, 0.5, 0.875},     {Easing::OutCubic, 1, 1},
    {Easing::InCubic, 0.5, 0.125},   {Easing::InCubic, 0.2, 0.008},      {Easing::InCubic, 1, 1},
    {Easing::OutBack, 0, 0},         {Easing::OutBack, 0.5, 1.0876975},  {Easing::OutBack, 1, 1},
    {Easing::InOutExpo, 0, 0},       {Easing::InOutExpo, 0.25, 0.015625}, {Easing::InOutExpo, 0.5, 0.5},
    {Easing::InOutExpo, 0.75, 0.984375}, {Easing::InOutExpo, 1, 1},
};

TEST(Easing, MatchesTheStandardCurvesAtKnownPoints) {
  // For example, OutCubic at 0.5 is 1 - 0.5 * 0.5 * 0.5 = 0.875.
  for (const auto& c : kCases)
    EXPECT_NEAR(ease(c.easing, c.t), c.expected, 1e-6) << easingName(c.easing) << " at " << c.t;
}

TEST(Easing, OutBackOvershootsThenSettles) {
  double peak = 0;
  // Steps of 0.01 come close enough to the top of the curve, about 1.10, for the bounds below.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, ease(Easing::OutBack, i / 100.0));
  EXPECT_GT(peak, 1.09);
  EXPECT_LT(peak, 1.11);
}

TEST(Easing, ClampsOutOfRangeTime) {
  // OutBack belongs here too: it may pass 1 on the way, but not after the end.
  for (Easing e : {Easing::Linear, Easing::OutBack, Easing::OutCubic, Easing::InCubic, Easing::InOutExpo}) {
    EXPECT_DOUBLE_EQ(ease(e, -1), 0) << easingName(e);
    EXPECT_DOUBLE_EQ(ease(e, 2), 1) << easingName(e);
  }
}

}  // namespace
}  // namespace engine
