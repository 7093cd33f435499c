#include "base/second_ticks.h"

#include <gtest/gtest.h>

#include "base/local_time.h"

namespace tavik {
namespace {

TEST(LocalTimeCalendar, DaysOfTheWeekAndSecondsAcrossMonthsAndYears) {
  EXPECT_EQ(DayOfWeek(2026, 12, 18), 5);  // a Friday
  EXPECT_EQ(DayOfWeek(1899, 12, 30), 6);  // day zero was a Saturday
  EXPECT_EQ(DayOfWeek(2024, 2, 29), 4);
  EXPECT_EQ(DayOfWeek(2000, 1, 2), 7);
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  const LocalTime end_of_year = MakeLocalTime(2024, 12, 31, 23, 59, 59);
  EXPECT_EQ(LocalTimeAt(WallSeconds(end_of_year) + 1), MakeLocalTime(2025, 1, 1));
  const LocalTime leap = MakeLocalTime(2024, 2, 28, 23, 59, 59);
  EXPECT_EQ(LocalTimeAt(WallSeconds(leap) + 1), MakeLocalTime(2024, 2, 29));
  EXPECT_EQ(LocalTimeAt(WallSeconds(MakeLocalTime(1899, 12, 30, 8, 30, 15))),
            MakeLocalTime(1899, 12, 30, 8, 30, 15));
}

// Ticks at the given offsets in seconds (from the last seconds of a year) and the offsets each
// one stands for.
TEST(SecondTicks, EverySecondSinceTheLastTickOnceAndInOrderWithinTheBound) {
  const LocalTime base = MakeLocalTime(2026, 12, 31, 23, 59, 58);
  const struct {
    const char* what;
    std::vector<int> ticks;
    std::vector<std::vector<int>> handled;
  } cases[] = {
      {"on time", {0, 1, 2}, {{0}, {1}, {2}}},
      {"a late tick jumps a second", {0, 2, 3}, {{0}, {1, 2}, {3}}},
      {"two ticks in one second", {0, 1, 1, 2}, {{0}, {1}, {}, {2}}},
      {"a gap of five seconds is caught up", {0, 5}, {{0}, {1, 2, 3, 4, 5}}},
      {"a longer gap is no backlog", {0, 6, 7}, {{0}, {6}, {7}}},
      {"sleep", {0, 36000, 36001}, {{0}, {36000}, {36001}}},
      {"a small step back waits", {0, 3, 1, 3, 4}, {{0}, {1, 2, 3}, {}, {}, {4}}},
      {"a clock set back an hour starts again", {3600, 0, 1}, {{3600}, {0}, {1}}},
  };
  for (const auto& c : cases) {
    SecondTicks ticks;
    for (std::size_t i = 0; i < c.ticks.size(); ++i) {
      std::vector<LocalTime> expected;
      for (int offset : c.handled[i]) expected.push_back(LocalTimeAt(WallSeconds(base) + offset));
      EXPECT_EQ(ticks.Advance(LocalTimeAt(WallSeconds(base) + c.ticks[i])), expected)
          << c.what << ", tick " << i;
    }
  }
}

}  // namespace
}  // namespace tavik
