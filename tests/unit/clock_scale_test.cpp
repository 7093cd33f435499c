/*
 * Pins the clock's whole-number scale on both sides of each rounding step, and the left edge that
 * centres the scaled clock.
 */
#include "clock/clock_scale.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

TEST(ClockScale, TheWholeFactorNearestTheDpiAndItsPlace) {
  // Halves round up from 96 dpi: 143 / 96 is 1.49 and gives 1, 144 / 96 is 1.5 and gives 2.
  const struct {
    int dpi;
    int scale;
  } cases[] = {{72, 1},  {96, 1},  {120, 1}, {143, 1}, {144, 2}, {168, 2},
               {192, 2}, {239, 2}, {240, 3}, {288, 3}, {384, 4}};
  for (const auto& c : cases) EXPECT_EQ(ClockScale(c.dpi), c.scale) << c.dpi;

  // Centred, the remainder dropped.
  EXPECT_EQ(ScaledClockLeft(1024, 1), 451);
  // These fit a width of 121 times the factor: (1280 - 242) / 2 = 519, and 1281 gives 519.5, cut
  // to 519.
  EXPECT_EQ(ScaledClockLeft(1280, 2), 519);
  EXPECT_EQ(ScaledClockLeft(1281, 2), 519);
}

}  // namespace
}  // namespace tavik
