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

// What a tick stands for, as offsets in seconds: due (from, to], missed (missed_from, from].
struct Stands {
  std::int64_t from, to, missed_from;
};

// Ticks at the given offsets in seconds (from the last seconds of a year): the seconds each one
// stands for as due now and as jumped over.
TEST(SecondTicks, EverySecondSinceTheLastTickOnceAndAGapAsMissed) {
  const LocalTime base = MakeLocalTime(2026, 12, 31, 23, 59, 58);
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
      {"a gap reaches a week back", {0, 700000}, {{-1, 0, -1}, {699995, 700000, 95200}}},
      {"a clock set back runs on from the new time", {3600, 0, 1},
       {{3599, 3600, 3599}, {-1, 0, -1}, {0, 1, 0}}},
  };
  // From the start of the program on: a first tick that comes late finds a gap too.
  SecondTicks started;
  started.Begin(base);
  EXPECT_TRUE(started.FirstTickPending());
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

// A start that knows when the program last ran: its first tick finds the seconds since then, a
// week back at most, as missed; the seconds since the start are due as usual.
TEST(SecondTicks, TheFirstTickFindsTheSecondsSinceTheLastRun) {
  const std::int64_t zero = WallSeconds(MakeLocalTime(2026, 12, 16, 9, 0, 0));
  constexpr std::int64_t kDay = 86400;
  const struct {
    const char* what;
    std::optional<std::int64_t> last_run;  // before the start at zero
    int first_tick;                        // after the start
    Stands stands;
  } cases[] = {
      {"no time kept", std::nullopt, 1, {-1, 1, -1}},
      {"an hour ago", -3600, 1, {-1, 1, -3600}},
      {"a second before the start", -1, 1, {-1, 1, -1}},
      {"a day ago, first tick late", -kDay, 20, {15, 20, -kDay}},
      {"a week ago", -7 * kDay + 1, 1, {-1, 1, -7 * kDay + 1}},
      {"eight days ago", -8 * kDay, 1, {-1, 1, -7 * kDay + 1}},
      {"later than the start: the clock was set back", 3600, 1, {-1, 1, -1}},
  };
  for (const auto& c : cases) {
    SecondTicks ticks;
    std::optional<std::int64_t> last_run;
    if (c.last_run) last_run = zero + *c.last_run;
    ticks.Begin(LocalTimeAt(zero), last_run);
    const TickSeconds got = ticks.Advance(LocalTimeAt(zero + c.first_tick));
    EXPECT_EQ(got.from - zero, c.stands.from) << c.what;
    EXPECT_EQ(got.to - zero, c.stands.to) << c.what;
    EXPECT_EQ(got.missed_from - zero, c.stands.missed_from) << c.what;
    EXPECT_FALSE(ticks.FirstTickPending()) << c.what;
    // The next tick is an ordinary one.
    const TickSeconds next = ticks.Advance(LocalTimeAt(zero + c.first_tick + 1));
    EXPECT_EQ(next.missed_from, next.from) << c.what;
  }
}

}  // namespace
}  // namespace tavik
