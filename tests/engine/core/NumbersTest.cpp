/*
 * Holds the number conversions to two promises: parseDouble takes a whole plain decimal text or
 * refuses it, and formatDouble writes a text that parseDouble turns back into the same double. The
 * second test runs both functions in a row, so a fault in parsing can show up there too.
 */
#include "engine/core/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(NumbersTest, ParsesWhatFromCharsParsesAndNothingElse) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"0", true, 0},        {"12.5", true, 12.5},   {"-3", true, -3},     {".5", true, 0.5},
      {"5.", true, 5},       {"1e3", true, 1000},    {"2.5E-1", true, 0.25}, {"1e+2", true, 100},
      {"", false, 0},        {"-", false, 0},        {".", false, 0},      {"+1", false, 0},
      {" 1", false, 0},      {"1 ", false, 0},       {"1e", false, 0},     {"1e+", false, 0},
      {"0x10", false, 0},    {"inf", false, 0},      {"nan", false, 0},    {"1,5", false, 0},
      {"1.2.3", false, 0},   {"--1", false, 0},      {"e5", false, 0},
  };
  for (const Case& c : cases) {
    // No case expects -99, so a refused text that still wrote to the output would show.
    double out = -99;
    EXPECT_EQ(parseDouble(c.text, out), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(out, c.value) << c.text;
    } else {
      EXPECT_EQ(out, -99) << "a refused text leaves the output alone: " << c.text;
    }
  }
}

TEST(NumbersTest, FormatsTheShortestTextThatReadsBack) {
  EXPECT_EQ(formatDouble(12.9), "12.9");
  EXPECT_EQ(formatDouble(0.1), "0.1");
  EXPECT_EQ(formatDouble(-2.5), "-2.5");
  EXPECT_EQ(formatDouble(600), "600");
  EXPECT_EQ(formatDouble(1.0 / 3), "0.3333333333333333");
  EXPECT_EQ(formatDouble(1e-7), "1e-07");
  // 5e-324 and max are the two ends of double's positive range. EXPECT_EQ compares exactly, so
  // losing even the last bit of 0.1 + 0.2 fails.
  for (double v : {0.1 + 0.2, 1e300, 5e-324, std::numeric_limits<double>::max(), 123456.789}) {
    double back = 0;
    ASSERT_TRUE(parseDouble(formatDouble(v), back)) << formatDouble(v);
    EXPECT_EQ(back, v);
  }
}

}  // namespace
}  // namespace engine
