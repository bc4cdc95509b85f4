/*
 * Pins where the number helpers cut, saturate or fall back to zero, with one table of inputs and
 * expected results per test. The tests share no state, and many rows sit where a similar rule
 * would answer differently.
 */
#include "datafile/numeric.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {

// Neither rounding nor exact cutting would pass: 2.96 must give "2.9", while 1.3f, stored slightly
// below 1.3, must still give "1.3".
TEST(Numeric, CutFloatCutsToOneDecimal) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{1, "1.0"}, {1.3f, "1.3"}, {1.25f, "1.2"},   {2.96f, "2.9"},
               {3, "3.0"}, {1.9f, "1.9"}, {10.05f, "10.0"}, {2.5f, "2.5"}};
  for (const auto& c : cases) EXPECT_EQ(cutFloat(c.value), c.text) << c.value;
}

// The difference is cut, not each coordinate: -1.5 to 1.5 is 3, where cut coordinates would give
// 2. The row with 60000 and 80000 has squares beyond a 32-bit int.
TEST(Numeric, CalcRangeUsesWholePixelDifferences) {
  const struct {
    float x1, y1, x2, y2, range;
  } cases[] = {
      {0, 0, 3.9f, 4.9f, 5},        {0, 0, 0.9f, 0.9f, 0}, {5, 5, 5, 5, 0},
      {10, 20, 13, 24, 5},          {13, 24, 10, 20, 5},   {-1.5f, 0, 1.5f, 0, 3},
      {0, 0, 60000, 80000, 100000},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(calcRange(c.x1, c.y1, c.x2, c.y2), c.range);
    EXPECT_FLOAT_EQ(calcRange(c.x2, c.y2, c.x1, c.y1), c.range);
  }
  struct Dim {
    float x, y, w, h;
  };
  // Only the corners count, 3 and 4 apart; the differing sizes must not change the 5.
  EXPECT_FLOAT_EQ(calcRange2(Dim{1, 1, 50, 50}, Dim{4, 5, 9, 9}), 5);
}

// Casting an out-of-range double or a NaN to int is undefined in C++, so these results need
// explicit checks.
TEST(Numeric, TruncIntSaturates) {
  const struct {
    double value;
    int result;
  } cases[] = {{2.9, 2},
               {-2.9, -2},
               {1e30, INT_MAX},
               {-1e30, INT_MIN},
               {std::numeric_limits<double>::infinity(), INT_MAX},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) EXPECT_EQ(truncInt(c.value), c.result) << c.value;
}

// Saved tallies are kept far enough from the int limits that play can add to
// them: a damaged profile with a billion wins must not overflow the next win.
TEST(Numeric, TruncTallyStaysFarFromTheLimits) {
  const struct {
    double value;
    int result;
  } cases[] = {{37.9, 37},
               {-4, -4},
               {kTallyReach, kTallyReach},
               {1e10, kTallyReach},
               {-1e30, -kTallyReach},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(truncTally(c.value), c.result) << c.value;
    EXPECT_LT(truncTally(c.value), INT_MAX - 1000000) << c.value;
  }
}

}  // namespace
