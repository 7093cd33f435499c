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

// Ticks at the given offsets in seconds (from the last seconds of a year): the seconds each one
// stands for as due now and as jumped over.
TEST(SecondTicks, EverySecondSinceTheLastTickOnceAndAGapAsMissed) {
  const LocalTime base = MakeLocalTime(2026, 12, 31, 23, 59, 58);
  struct Stands {
    int from, to, missed_from;  // offsets: due (from, to], missed (missed_from, from]
  };
  const struct {
    const char* what;
    std::vector<int> ticks;
    std::vector<Stands> stands;
  } cases[] = {
      {"on time", {0, 1, 2}, {{-1, 0, -1}, {0, 1, 0}, {1, 2, 1}}},
      {"a late tick catches a second up", {0, 2}, {{-1, 0, -1}, {0, 2, 0}}},
      {"two ticks in one second", {0, 1, 1}, {{-1, 0, -1}, {0, 1, 0}, {1, 1, 1}}},
      {"five seconds are caught up", {0, 5}, {{-1, 0, -1}, {0, 5, 0}}},
      {"a longer gap is missed", {0, 9, 10}, {{-1, 0, -1}, {4, 9, 0}, {9, 10, 9}}},
      {"a gap reaches a day back", {0, 200000}, {{-1, 0, -1}, {199995, 200000, 113600}}},
      {"a clock set back runs on from the new time", {3600, 0, 1},
       {{3599, 3600, 3599}, {-1, 0, -1}, {0, 1, 0}}},
  };
  // From the start of the program on: a first tick that comes late finds a gap too.
  SecondTicks started;
  started.Begin(base);
  const TickSeconds first = started.Advance(LocalTimeAt(WallSeconds(base) + 9));
  EXPECT_EQ(first.missed_from - WallSeconds(base), -1);
  EXPECT_EQ(first.from - WallSeconds(base), 4);
  for (const auto& c : cases) {
    SecondTicks ticks;
    for (std::size_t i = 0; i < c.ticks.size(); ++i) {
      const std::int64_t zero = WallSeconds(base);
      const TickSeconds got = ticks.Advance(LocalTimeAt(zero + c.ticks[i]));
      const Stands& want = c.stands[i];
      EXPECT_EQ(got.from - zero, want.from) << c.what << ", tick " << i;
      EXPECT_EQ(got.to - zero, want.to) << c.what << ", tick " << i;
      EXPECT_EQ(got.missed_from - zero, want.missed_from) << c.what << ", tick " << i;
    }
  }
}

}  // namespace
}  // namespace tavik
