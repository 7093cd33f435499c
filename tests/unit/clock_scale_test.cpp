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

TEST(ClockPlace, CentredOnThePrimaryMonitorAndShownOnlyThere) {
  const ScreenRect primary{0, 0, 1280, 1024};
  // Scale 1 and 2, at rest and hanging down: the window sits at the primary's top edge.
  EXPECT_EQ(ClockRect(primary, 1, kClockRestTop), (ScreenRect{579, -33, 700, 2}));
  EXPECT_EQ(ClockRect(primary, 2, kClockRestTop), (ScreenRect{519, -66, 761, 4}));
  EXPECT_EQ(ClockRect(primary, 1, 0), (ScreenRect{579, 0, 700, 35}));

  // With a monitor above the primary, only what lies on the primary shows: at rest the bottom
  // rows, once down the whole picture, on the way the part below the edge.
  const struct {
    int scale;
    int top;
    ScreenRect region;  // in the window's coordinates
  } cases[] = {
      {1, kClockRestTop, {0, 33, 121, 35}},
      {2, kClockRestTop, {0, 66, 242, 70}},
      {1, -10, {0, 10, 121, 35}},
      {1, 0, {0, 0, 121, 35}},
      {3, 0, {0, 0, 363, 105}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClockRegion(ClockRect(primary, c.scale, c.top), primary), c.region)
        << "scale " << c.scale << ", top " << c.top;
  }
  // A window wholly off the primary shows nothing.
  EXPECT_TRUE(ClockRegion({0, -100, 121, -65}, primary).Empty());
}

}  // namespace
}  // namespace tavik
