/*
 * Checks that parseDate takes only real calendar days written as yyyy-mm-dd, and that a WallClock
 * given a fixed Date reports that day while its seconds still come from running time.
 */
#include "engine/system/WallClock.h"

#include <gtest/gtest.h>

namespace engine::system {
namespace {

TEST(ParseDate, OnlyRealDaysInTheExactForm) {
  const struct {
    const char* text;
    bool valid;
    int year, month, day;
  } cases[] = {
      {"2024-02-29", true, 2024, 2, 29}, {"2026-12-31", true, 2026, 12, 31}, {"2023-02-29", false, 0, 0, 0},
      {"2024-13-01", false, 0, 0, 0},    {"2024-00-10", false, 0, 0, 0},    {"2024-04-31", false, 0, 0, 0},
      {"2024-4-1", false, 0, 0, 0},      {"2024-04-011", false, 0, 0, 0},   {"2024/04/01", false, 0, 0, 0},
      {"2024-04-0x", false, 0, 0, 0},    {"", false, 0, 0, 0},              {"2024--1-01", false, 0, 0, 0},
  };
  // 2024 is a leap year and 2023 is not, hence the two answers for 29 February. "2024--1-01" has
  // the right length of 10 but a sign where a digit belongs.
  for (const auto& c : cases) {
    const auto d = parseDate(c.text);
    ASSERT_EQ(d.has_value(), c.valid) << c.text;
    if (!d) continue;
    EXPECT_EQ(d->year, c.year) << c.text;
    EXPECT_EQ(d->month, c.month) << c.text;
    EXPECT_EQ(d->day, c.day) << c.text;
  }
}

TEST(WallClock, AFixedDateIsTheDayTheGameSeesWhileTimeRuns) {
  const WallClock fixed(Date{2025, 7, 4});
  EXPECT_EQ(fixed.today().month, 7);
  EXPECT_EQ(fixed.dayOfMonth(), 4);
  // 1.6e9 seconds after 1970 falls in September 2020, so a count from program start would fail.
  EXPECT_GT(fixed.nowSeconds(), 1.6e9);
  EXPECT_GE(fixed.localHour(), 0);
  EXPECT_LE(fixed.localHour(), 23);
}

}  // namespace
}  // namespace engine::system
