#include <gtest/gtest.h>

#include <algorithm>

#include "fake_time.h"
#include "fakes.h"
#include "reminders/reminder_list.h"
#include "reminders/reminder_rules.h"

namespace tavik {
namespace {

using testing::EnUsFormats;
using testing::ZhCnFormats;
using Log = std::vector<std::string>;

LocaleFormats With(LocaleFormats formats, const char* date, const char* time) {
  formats.short_date = date;
  formats.long_time = time;
  return formats;
}

TEST(RepeatCount, SignedDecimalWithLeadingBlanksAndNothingAfter) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"3", 3},
      {"  3", 3},
      {"+3", 3},
      {"-1", -1},
      {"007", 7},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {"3 ", std::nullopt},
      {"3a", std::nullopt},
      {"$1F", std::nullopt},
      {"1.5", std::nullopt},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"三", std::nullopt},
      {"- 1", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseRepeatCount(text), expected) << text;
}

// One row against one moment: due, not due, or which cell can't be read.
TEST(CheckReminder, PeriodHourRepeatWindowAndSecond) {
  const TimeTextFormat zh(ZhCnFormats());
  const TimeTextFormat en(EnUsFormats());
  using C = ReminderCheck;
  const struct {
    const TimeTextFormat& format;
    const char* time;
    const char* period;
    const char* count;
    LocalTime now;
    ReminderCheck expected;
  } cases[] = {
      // Daily with count 3: three minutes running, every day, also before its own date.
      {zh, "2026/12/16 8:30:15", "每天一次", "3", MakeLocalTime(2026, 12, 16, 8, 30, 15), C::kDue},
      {zh, "2026/12/16 8:30:15", "每天一次", "3", MakeLocalTime(2026, 12, 16, 8, 31, 15), C::kDue},
      {zh, "2026/12/16 8:30:15", "每天一次", "3", MakeLocalTime(2027, 3, 1, 8, 32, 15), C::kDue},
      {zh, "2026/12/16 8:30:15", "每天一次", "3", MakeLocalTime(2020, 1, 1, 8, 30, 15), C::kDue},
      {zh, "2026/12/16 8:30:15", "每天一次", "3", MakeLocalTime(2026, 12, 16, 8, 33, 15),
       C::kNotDue},
      {zh, "2026/12/16 8:30:15", "每天一次", "3", MakeLocalTime(2026, 12, 16, 8, 29, 15),
       C::kNotDue},
      {zh, "2026/12/16 8:30:15", "每天一次", "3", MakeLocalTime(2026, 12, 16, 8, 30, 16),
       C::kNotDue},
      {zh, "2026/12/16 8:30:15", "每天一次", "3", MakeLocalTime(2026, 12, 16, 9, 30, 15),
       C::kNotDue},
      // 10:58 with count 5: the repeats end with the hour.
      {zh, "2026/12/16 10:58:00", "每天一次", "5", MakeLocalTime(2026, 12, 16, 10, 59, 0), C::kDue},
      {zh, "2026/12/16 10:58:00", "每天一次", "5", MakeLocalTime(2026, 12, 16, 11, 0, 0),
       C::kNotDue},
      {zh, "2026/12/16 10:58:00", "每天一次", "5", MakeLocalTime(2026, 12, 16, 11, 3, 0),
       C::kNotDue},
      // Counts 0 and -1 never fire and are no error.
      {zh, "2026/12/16 8:30:15", "每天一次", "0", MakeLocalTime(2026, 12, 16, 8, 30, 15),
       C::kNotDue},
      {zh, "2026/12/16 8:30:15", "每天一次", "-1", MakeLocalTime(2026, 12, 16, 8, 30, 15),
       C::kNotDue},
      // Once only, whatever its count: its own day, hour, minute and second.
      {zh, "2026/12/16 8:30:15", "当次有效", "3", MakeLocalTime(2026, 12, 16, 8, 30, 15), C::kDue},
      {zh, "2026/12/16 8:30:15", "当次有效", "3", MakeLocalTime(2026, 12, 16, 8, 31, 15),
       C::kNotDue},
      {zh, "2026/12/16 8:30:15", "当次有效", "3", MakeLocalTime(2026, 12, 17, 8, 30, 15),
       C::kNotDue},
      // The periods recur on their day: the yearly, monthly and weekly tests are in their own
      // table below.
      {zh, "2024/3/5 8:00:00", "每年一次", "1", MakeLocalTime(2025, 3, 5, 8, 0, 0), C::kDue},
      {zh, "2024/3/5 8:00:00", "每月一次", "1", MakeLocalTime(2024, 4, 5, 8, 0, 0), C::kDue},
      {zh, "2026/12/18 8:00:00", "每周一次", "1", MakeLocalTime(2027, 1, 1, 8, 0, 0), C::kDue},
      // A period text typed by the user is daily.
      {zh, "2026/12/16 8:30:15", "每两天", "1", MakeLocalTime(2026, 12, 1, 8, 30, 15), C::kDue},
      // A time without a date is on day zero, Saturday 30 December 1899.
      {zh, "8:30:15", "每天一次", "1", MakeLocalTime(2026, 12, 16, 8, 30, 15), C::kDue},
      {zh, "8:30:15", "每年一次", "1", MakeLocalTime(2026, 12, 16, 8, 30, 15), C::kNotDue},
      {zh, "8:30:15", "每年一次", "1", MakeLocalTime(2026, 12, 30, 8, 30, 15), C::kDue},
      {zh, "8:30:15", "每周一次", "1", MakeLocalTime(2026, 12, 19, 8, 30, 15), C::kDue},
      // Midnight, written as the date alone.
      {zh, "2026/12/16", "每天一次", "1", MakeLocalTime(2026, 12, 20, 0, 0, 0), C::kDue},
      {zh, "2026/12/16", "每天一次", "1", MakeLocalTime(2026, 12, 20, 0, 0, 1), C::kNotDue},
      // Twelve hours.
      {en, "12/16/2026 8:30:15 PM", "每天一次", "1", MakeLocalTime(2026, 12, 16, 20, 30, 15),
       C::kDue},
      {en, "12/16/2026 8:30:15 PM", "每天一次", "1", MakeLocalTime(2026, 12, 16, 8, 30, 15),
       C::kNotDue},
      // Unreadable cells; the count is read only at a second that some count would make due.
      {zh, "2026/12/16 25:00:00", "每天一次", "1", MakeLocalTime(2026, 12, 16, 8, 0, 0),
       C::kBadTime},
      {zh, "2026/12/16 8:30:15", "每天一次", "x", MakeLocalTime(2026, 12, 16, 8, 30, 15),
       C::kBadCount},
      {zh, "2026/12/16 8:30:15", "每天一次", "", MakeLocalTime(2026, 12, 16, 8, 59, 15),
       C::kBadCount},
      {zh, "2026/12/16 8:30:15", "每天一次", "x", MakeLocalTime(2026, 12, 16, 8, 30, 0),
       C::kNotDue},
      {zh, "2026/12/16 8:30:15", "每天一次", "x", MakeLocalTime(2026, 12, 16, 8, 29, 15),
       C::kNotDue},
      {zh, "2026/12/16 8:30:15", "每年一次", "x", MakeLocalTime(2025, 12, 17, 8, 30, 15),
       C::kNotDue},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckReminder(c.format, {c.time, c.period, c.count, "", ""}, c.now), c.expected)
        << c.time << " " << c.period << " " << c.count << " at " << c.now.year << "-" << c.now.month
        << "-" << c.now.day << " " << c.now.hour << ":" << c.now.minute << ":" << c.now.second;
  }
}

// The days on which the recurring periods fall due: the weekday, the day of the month (the last
// day of a shorter month), the month and day (28 February for 29 February).
TEST(PeriodTestPasses, EveryWeekMonthAndYearOnTheirDay) {
  const struct {
    const char* period;
    LocalTime reminder;
    LocalTime day;
    bool passes;
  } cases[] = {
      {"每周一次", MakeLocalTime(2026, 12, 18), MakeLocalTime(2026, 12, 25), true},  // Fridays
      {"每周一次", MakeLocalTime(2026, 12, 18), MakeLocalTime(2026, 12, 24), false},
      {"每周一次", MakeLocalTime(2026, 12, 18), MakeLocalTime(2027, 12, 17), true},  // a year on
      {"每周一次", MakeLocalTime(2026, 12, 18), MakeLocalTime(2027, 12, 18), false},
      {"每周一次", MakeLocalTime(2026, 12, 18), MakeLocalTime(2026, 12, 11), true},  // before it
      {"每月一次", MakeLocalTime(2026, 1, 31), MakeLocalTime(2026, 2, 28), true},  // last day
      {"每月一次", MakeLocalTime(2026, 1, 31), MakeLocalTime(2028, 2, 28), false},  // a leap year
      {"每月一次", MakeLocalTime(2026, 1, 31), MakeLocalTime(2028, 2, 29), true},
      {"每月一次", MakeLocalTime(2026, 1, 31), MakeLocalTime(2026, 4, 30), true},
      {"每月一次", MakeLocalTime(2026, 1, 31), MakeLocalTime(2026, 5, 30), false},
      {"每月一次", MakeLocalTime(2026, 1, 31), MakeLocalTime(2026, 5, 31), true},
      {"每月一次", MakeLocalTime(2026, 1, 30), MakeLocalTime(2026, 2, 28), true},
      {"每月一次", MakeLocalTime(2026, 1, 15), MakeLocalTime(2027, 1, 15), true},  // a year on
      {"每月一次", MakeLocalTime(2026, 1, 15), MakeLocalTime(2026, 2, 14), false},
      {"每年一次", MakeLocalTime(2024, 2, 29), MakeLocalTime(2025, 2, 28), true},
      {"每年一次", MakeLocalTime(2024, 2, 29), MakeLocalTime(2025, 3, 1), false},
      {"每年一次", MakeLocalTime(2024, 2, 29), MakeLocalTime(2028, 2, 28), false},
      {"每年一次", MakeLocalTime(2024, 2, 29), MakeLocalTime(2028, 2, 29), true},
      {"每年一次", MakeLocalTime(2026, 12, 31), MakeLocalTime(2027, 12, 31), true},  // year end
      {"每年一次", MakeLocalTime(2026, 12, 31), MakeLocalTime(2027, 1, 1), false},
      {"每年一次", MakeLocalTime(2026, 3, 5), MakeLocalTime(2025, 3, 5), true},  // before it
      {"每年一次", MakeLocalTime(2026, 3, 5), MakeLocalTime(2026, 4, 5), false},
      {"当次有效", MakeLocalTime(2026, 3, 5), MakeLocalTime(2026, 3, 5), true},
      {"当次有效", MakeLocalTime(2026, 3, 5), MakeLocalTime(2027, 3, 5), false},
      {"当次有效", MakeLocalTime(2026, 3, 5), MakeLocalTime(2026, 4, 5), false},
      {"每天一次", MakeLocalTime(2026, 3, 5), MakeLocalTime(1999, 7, 1), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PeriodTestPasses(c.period, c.reminder, c.day), c.passes)
        << c.period << " of " << c.reminder.year << "-" << c.reminder.month << "-"
        << c.reminder.day << " on " << c.day.year << "-" << c.day.month << "-" << c.day.day;
  }
}

// The reminder list with every port faked; everything a firing does goes into one log.
class ReminderListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell.on_open = [this] { window.log.push_back("open " + shell.opened.back().first); };
  }
  void Add(const std::string& time, const std::string& message, const std::string& program = "",
           const std::string& period = "每天一次", const std::string& count = "1") {
    list.AddRow({time, period, count, message, program});
  }
  // Runs one tick at the clock's time.
  void Tick() { reminders.Scan(reminders.Advance()); }
  // Sets the clock to that second of 16 December 2026 and runs one tick.
  void TickAt(int hour, int minute, int second) {
    wall.Set(2026, 12, 16, hour, minute, second);
    Tick();
  }
  void TickAfter(int seconds) {
    wall.Advance(seconds);
    Tick();
  }

  ReportList list{5};
  testing::FakeLocalClock wall;
  testing::FakeLocale locale;
  testing::FakeReminderWindow window;
  testing::FakeShell shell;
  ReminderList reminders{list, {wall, locale, window, window, window, shell}};
  Log& log = window.log;
};

TEST_F(ReminderListTest, FiringBringsThePageBackThenTheBoxThenTheProgram) {
  Add("2026/12/16 8:30:15", "开会", "C:\\Windows\\notepad.exe");
  Add("2026/12/16 8:30:16", "", "D:\\报告.doc");
  TickAt(8, 30, 14);
  EXPECT_TRUE(log.empty());
  TickAt(8, 30, 15);
  EXPECT_EQ(log, (Log{"page", "info 开会", "open C:\\Windows\\notepad.exe"}));
  log.clear();
  TickAt(8, 30, 16);  // a program and no message: no box
  EXPECT_EQ(log, (Log{"page", "open D:\\报告.doc"}));
  EXPECT_EQ(shell.opened.back().second, "");
}

// Equal rows are two reminders: each fires, and neither twice.
TEST_F(ReminderListTest, EqualRowsFireEach) {
  Add("2026/12/16 8:30:15", "喝水");
  Add("2026/12/16 8:30:15", "喝水");
  TickAt(8, 30, 14);
  TickAt(8, 30, 16);
  TickAt(8, 30, 17);
  EXPECT_EQ(log, (Log{"page", "info 喝水", "page", "info 喝水"}));
}

TEST_F(ReminderListTest, OneBoxAtATimeTheOthersFollowInOrder) {
  Add("2026/12/16 8:30:15", "第一", "", "每天一次", "2");
  Add("2026/12/16 8:30:15", "第二");
  Add("2026/12/16 8:30:17", "", "third.exe");
  int open_boxes = 0;
  int most_open = 0;
  int ticks_inside = 0;
  window.on_box = [&](const std::string& box) {
    most_open = std::max(most_open, ++open_boxes);
    if (box == "info 第一" && ticks_inside == 0) {
      for (ticks_inside = 1; ticks_inside <= 3; ++ticks_inside) TickAfter(1);  // open 3 s
    }
    --open_boxes;
  };
  TickAt(8, 30, 15);
  // The ticks inside the first box found the third due at 17: it waits for the second.
  EXPECT_EQ(log, (Log{"page", "info 第一", "page", "info 第二", "page", "open third.exe"}));
  EXPECT_EQ(most_open, 1);
  log.clear();
  TickAt(8, 31, 15);  // the first repeats a minute later
  EXPECT_EQ(log, (Log{"page", "info 第一"}));
}

TEST_F(ReminderListTest, NoSecondIsSkippedAndNoneRunsTwice) {
  Add("2026/12/16 8:30:15", "a");
  Add("2026/12/16 8:50:15", "c");
  TickAt(8, 30, 14);
  TickAt(8, 30, 16);  // a late tick caught 8:30:15 up
  EXPECT_EQ(log, (Log{"page", "info a"}));
  TickAt(8, 30, 16);  // a second tick within the same second
  TickAt(8, 30, 17);
  EXPECT_EQ(log.size(), 2u);

  TickAt(8, 50, 14);
  wall.Set(2026, 12, 16, 8, 50, 15);  // the clock is set back a moment after firing
  Tick();
  wall.Set(2026, 12, 16, 8, 50, 13);
  Tick();
  TickAt(8, 50, 15);
  EXPECT_EQ(log, (Log{"page", "info a", "page", "info c"}));
}

// Sleep, a clock set forward, a stalled program: what fell due in the gap fires once each, after
// what is due now, saying when it was due; the full hour is not caught up.
TEST_F(ReminderListTest, WhatFellDueInAGapFiresOnceMarkedMissed) {
  Add("2026/12/16 8:30:15", "开会", "", "每天一次", "3");
  Add("2026/12/16 9:10:00", "", "backup.exe");
  Add("2026/12/16 9:20:00", "现在");
  Add("2026/12/16 7:00:00", "早上");
  TickAt(8, 20, 0);
  TickAt(9, 20, 0);  // an hour asleep over 8:30-8:32, 9:00 and 9:10
  EXPECT_EQ(log, (Log{"page", "info 现在", "page", "info 错过的提醒（应在 2026/12/16 8:30:15）\n开会",
                      "page", "open backup.exe"}));
  log.clear();
  TickAt(9, 20, 1);
  EXPECT_TRUE(log.empty());

  // Two days asleep: a gap reaches one day back, and each row fires once, the oldest first.
  wall.Set(2026, 12, 18, 9, 0, 0);
  Tick();
  EXPECT_EQ(log, (Log{"page", "open backup.exe", "page",
                      "info 错过的提醒（应在 2026/12/17 9:20:00）\n现在", "page",
                      "info 错过的提醒（应在 2026/12/18 7:00:00）\n早上", "page",
                      "info 错过的提醒（应在 2026/12/18 8:30:15）\n开会"}));
}

// The end of daylight saving, or a clock set back by hand: the hour comes again, and what fired
// in it does not fire again; a reminder added meanwhile fires as usual.
TEST_F(ReminderListTest, AClockSetBackFiresNothingTwice) {
  Add("2026/10/25 2:30:00", "两点半");
  wall.Set(2026, 10, 25, 2, 29, 59);
  Tick();
  for (int i = 0; i < 3; ++i) TickAfter(1);
  EXPECT_EQ(log, (Log{"page", "info 两点半"}));
  wall.Set(2026, 10, 25, 2, 0, 0);  // back an hour
  Tick();
  Add("2026/10/25 2:45:00", "新的");
  for (const int minute : {29, 30, 44, 45}) {
    wall.Set(2026, 10, 25, 2, minute, 0);
    Tick();
  }
  EXPECT_EQ(log, (Log{"page", "info 两点半", "page", "info 新的"}));
}

// Rows written under other formats than today's (the list's own, those of Chinese Windows) fire
// and show in today's formats; their cells keep their texts until the list is written, and a
// firing waiting in the queue meanwhile still fires.
TEST_F(ReminderListTest, RowsOfOtherFormatsFireShowInTodaysAndAreRewrittenWhenWritten) {
  locale.formats = EnUsFormats();
  reminders.SetListFormats(With(EnUsFormats(), "dd.MM.yyyy", "HH:mm:ss"));
  Add("2026/12/16 8:30:15", "一");
  Add("16.12.2026 08:30:15", "二");
  Add("明天早上", "x");
  Add("12/16/2026 8:30:16 AM", "三");
  EXPECT_EQ(reminders.ShownTimeText(0), "12/16/2026 8:30:15 AM");
  EXPECT_EQ(reminders.ShownTimeText(1), "12/16/2026 8:30:15 AM");
  EXPECT_EQ(reminders.ShownTimeText(2), "明天早上");
  // Confirming the text the list shows is no edit.
  const std::uint64_t revision = list.revision;
  reminders.SetTimeText(0, "12/16/2026 8:30:15 AM");
  EXPECT_EQ(list.revision, revision);
  EXPECT_EQ(list.rows[0].cells[kTimeColumn], "2026/12/16 8:30:15");

  // The list is written while the first box is open.
  TimeTextRewrite rewrite;
  window.on_box = [&](const std::string& box) {
    if (box != "info 一") return;
    rewrite = reminders.TimeTextsForWriting();
    reminders.TimeTextsWritten(rewrite);
  };
  TickAt(8, 30, 15);
  TickAt(8, 30, 16);
  EXPECT_EQ(log, (Log{"page", "info 一", "page", "info 二",
                      "error '明天早上' is not a valid date and time.", "page", "info 三"}));
  using Texts = std::vector<std::pair<std::size_t, std::string>>;
  EXPECT_EQ(rewrite.texts, (Texts{{0, "12/16/2026 8:30:15 AM"}, {1, "12/16/2026 8:30:15 AM"}}));
  EXPECT_EQ(list.rows[1].cells[kTimeColumn], "12/16/2026 8:30:15 AM");
  EXPECT_EQ(list.rows[2].cells[kTimeColumn], "明天早上");
  EXPECT_EQ(reminders.ListFormats(), EnUsFormats());
  // What fired before the rewrite does not fire again when its second comes back.
  log.clear();
  TickAt(8, 30, 15);
  EXPECT_TRUE(log.empty());
}

// The scan keeps what it read of each row's time text between ticks: a row edited, deleted or
// moved, and a change of the user's formats, are read afresh.
TEST_F(ReminderListTest, EditedRowsAndChangedFormatsAreReadAfresh) {
  Add("2026/12/16 8:30:15", "a");
  Add("2026/12/16 8:30:20", "b");
  TickAt(8, 30, 10);
  list.rows[0].cells[kTimeColumn] = "2026/12/16 8:30:12";  // edited in place
  TickAfter(1);
  TickAfter(1);
  EXPECT_EQ(log, (Log{"page", "info a"}));
  log.clear();
  list.rows.erase(list.rows.begin());  // "b" moves to the first row
  Add("2026/12/16 8:30:30", "c");
  TickAt(8, 30, 15);
  EXPECT_TRUE(log.empty());
  TickAt(8, 30, 20);
  TickAt(8, 30, 30);
  EXPECT_EQ(log, (Log{"page", "info b", "page", "info c"}));
  log.clear();
  // English formats: the first row now holds an afternoon time; the second, in the formats of
  // Chinese Windows, still reads as a morning one.
  list.rows[0].cells[kTimeColumn] = "12/16/2026 8:31:00 PM";
  locale.formats = EnUsFormats();
  TickAt(20, 31, 0);
  EXPECT_EQ(log, (Log{"page", "info b"}));
}

TEST_F(ReminderListTest, AnUnreadableCellIsReportedOnceAndTheScanGoesOn) {
  Add("2026/12/16 8:30:15", "before");
  Add("明天早上", "x");
  Add("2026/12/16 8:30:15", "after");
  int nested = 0;
  window.on_box = [&](const std::string& box) {
    if (box.starts_with("error") && nested++ == 0) TickAfter(1);  // a tick inside the error box
  };
  TickAt(8, 30, 15);
  EXPECT_EQ(log, (Log{"page", "info before", "page", "info after",
                      "error '明天早上' is not a valid date and time."}));
  log.clear();
  for (int s = 16; s < 20; ++s) TickAt(8, 30, s);
  EXPECT_TRUE(log.empty());

  list.rows[1].cells[0] = "后天";  // edited in place to another unreadable text
  TickAt(8, 32, 0);
  EXPECT_EQ(log, (Log{"error '后天' is not a valid date and time."}));
  log.clear();

  // The repeat count is read at a second that some count would make due; reported once.
  list.rows[2].cells[2] = "三";
  TickAt(8, 29, 15);
  TickAt(8, 30, 10);
  EXPECT_TRUE(log.empty());
  TickAt(8, 31, 15);
  TickAt(8, 32, 15);
  EXPECT_EQ(log, (Log{"error '三' is not a valid integer value."}));
  list.rows.erase(list.rows.begin() + 2);  // gone, then back: reported again
  TickAt(8, 32, 16);
  Add("2026/12/16 8:30:15", "after", "", "每天一次", "三");
  TickAt(8, 33, 15);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(log.back(), "error '三' is not a valid integer value.");
}

// The tick comes when something needs it: each second only while the page shows the time;
// otherwise at the next second at which a row can fall due, the full hour with the clock on, an
// unreadable text waiting to be reported, or an hour on.
TEST_F(ReminderListTest, TheNextTickIsWhenSomethingIsDue) {
  const auto next = [&](bool clock_option) {
    return LocalTimeAt(reminders.NextTick(wall.now, clock_option));
  };
  wall.Set(2026, 12, 16, 8, 20, 30);
  EXPECT_EQ(next(true), MakeLocalTime(2026, 12, 16, 9, 0, 0));
  EXPECT_EQ(next(false), MakeLocalTime(2026, 12, 16, 9, 20, 30));
  Add("2026/12/15 8:45:10", "每周的", "", "每周一次");  // a Tuesday: not today
  Add("2026/12/1 8:40:05", "每天的");
  EXPECT_EQ(next(true), MakeLocalTime(2026, 12, 16, 8, 40, 5));
  // A count that can't be read: planned at the next second some count would make due.
  Add("2026/12/16 8:20:10", "重复的", "", "每天一次", "x");
  EXPECT_EQ(next(true), MakeLocalTime(2026, 12, 16, 8, 21, 10));
  list.rows[0].cells[0] = "不是时间";
  EXPECT_EQ(next(true), MakeLocalTime(2026, 12, 16, 8, 20, 31));
  TickAt(8, 20, 31);  // reported: no hurry any more
  wall.Set(2026, 12, 16, 8, 20, 30);
  EXPECT_EQ(next(true), MakeLocalTime(2026, 12, 16, 8, 21, 10));
  TickAt(8, 21, 10);  // the count reported: the row falls due no more
  EXPECT_EQ(next(true), MakeLocalTime(2026, 12, 16, 8, 40, 5));
  reminders.PageControl1Change(kReminderPage);
  EXPECT_EQ(next(false), MakeLocalTime(2026, 12, 16, 8, 21, 11));
}

TEST_F(ReminderListTest, RowsDeletedOrSortedWhileABoxIsOpen) {
  Add("2026/12/16 8:30:15", "A");
  Add("2026/12/16 8:30:15", "B");
  Add("2026/12/16 8:30:15", "", "C.exe");
  Add("2026/12/16 8:30:15", "D");
  window.on_box = [&](const std::string& box) {
    if (box != "info A") return;
    reminders.SpeedButton3Click(1);                    // the user deletes B
    std::reverse(list.rows.begin(), list.rows.end());  // and sorts by a column: D, C, A
    TickAfter(1);
  };
  TickAt(8, 30, 15);
  EXPECT_EQ(log, (Log{"page", "info A", "page", "open C.exe", "page", "info D"}));
  log.clear();

  // Every row deleted inside the first box: nothing more fires, nothing breaks.
  window.on_box = [&](const std::string&) {
    while (!list.rows.empty()) reminders.SpeedButton3Click(0);
  };
  wall.Set(2026, 12, 17, 8, 30, 15);
  Tick();
  EXPECT_EQ(log, (Log{"page", "info D"}));
  EXPECT_TRUE(list.rows.empty());
}

TEST_F(ReminderListTest, AddingTakesThePickerValueAndTheBoxTexts) {
  reminders.SpeedButton5Click("每天一次", "1", "", "");
  EXPECT_EQ(log, (Log{"message 请添写提示内容或执行程序"}));
  EXPECT_TRUE(list.rows.empty());

  // Before the page was first selected, the picker holds the layout's value.
  reminders.SpeedButton5Click("每周一次", " 2", "", "calc.exe");
  ASSERT_EQ(list.rows.size(), 1u);
  EXPECT_EQ(list.rows[0].cells,
            (std::vector<std::string>{"2002/9/15 18:24:10", "每周一次", " 2", "", "calc.exe"}));

  wall.Set(2026, 12, 16, 9, 1, 2);
  reminders.PageControl1Change(kReminderPage);
  EXPECT_TRUE(reminders.Timer1Enabled());
  EXPECT_EQ(reminders.DateTimePicker1(), MakeLocalTime(2026, 12, 16, 9, 1, 2));
  wall.Set(2026, 12, 18, 10, 0, 0);
  reminders.DateTimePicker1Change(0, 0, 0);  // the time of day changes, the date stays
  reminders.SpeedButton5Click("当次有效", "1", "午夜", "");
  reminders.DateTimePicker1Change(7, 5, 0);
  locale.formats = EnUsFormats();
  reminders.SpeedButton5Click("当次有效", "1", "早上", "");
  EXPECT_EQ(list.rows[1].cells[0], "2026/12/16");
  EXPECT_EQ(list.rows[2].cells[0], "12/16/2026 7:05:00 AM");
  reminders.SpeedButton5Click("当次有效", "1", "早上", "");  // equal reminders are allowed
  EXPECT_EQ(list.rows.size(), 4u);

  reminders.PageControl1Change(0);
  EXPECT_FALSE(reminders.Timer1Enabled());
  EXPECT_EQ(reminders.DateTimePicker1(), MakeLocalTime(2026, 12, 16, 7, 5, 0));

  reminders.SpeedButton3Click(std::nullopt);
  reminders.SpeedButton3Click(4);
  EXPECT_EQ(list.rows.size(), 4u);
  reminders.SpeedButton3Click(1);
  ASSERT_EQ(list.rows.size(), 3u);
  EXPECT_EQ(list.rows[1].cells[3], "早上");
}

TEST_F(ReminderListTest, NowTimeLabelShowsTheLongTime) {
  EXPECT_EQ(reminders.NowTimeLabel(), "  ");
  wall.Set(2026, 12, 16, 0, 5, 9);
  reminders.Timer1Timer();
  EXPECT_EQ(reminders.NowTimeLabel(), "0:05:09");
  locale.formats = EnUsFormats();
  reminders.Timer1Timer();
  EXPECT_EQ(reminders.NowTimeLabel(), "12:05:09 AM");
}

}  // namespace
}  // namespace tavik
