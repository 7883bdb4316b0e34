#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace engine {
namespace {

// The desktop and browser builds must turn a seed into the same numbers: these are the draws
// every build gives, so a change here changes every recorded replay.
TEST(RandomTest, SeedGivesTheSameDrawsOnEveryBuild) {
  std::mt19937 random(1234);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(uniformInt(random, 1, 6));
  EXPECT_EQ(ints, (std::vector<int>{4, 4, 1, 6, 3, 5}));
  EXPECT_DOUBLE_EQ(uniformUnit(random), 0.78535858371376921);
  EXPECT_DOUBLE_EQ(uniformReal(random, 100, 200), 177.99758081188037);
}

TEST(RandomTest, WholeNumbersCoverTheRangeAndStayInIt) {
  std::mt19937 random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = uniformInt(random, -3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LE(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 8u);
}

TEST(RandomTest, EdgeRanges) {
  std::mt19937 random(9);
  EXPECT_EQ(uniformInt(random, 5, 5), 5);
  EXPECT_EQ(uniformInt(random, 5, 2), 5);  // an empty range gives its low end, never garbage
  for (int i = 0; i < 100; ++i) {
    uniformInt(random, INT_MIN, INT_MAX);  // the whole range must not divide by zero or overflow
    double u = uniformUnit(random);
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    double r = uniformReal(random, -2.5, -1.5);
    ASSERT_GE(r, -2.5);
    ASSERT_LT(r, -1.5);
  }
}

}  // namespace
}  // namespace engine
