// Fakes of the clock, the locale settings and what a firing reminder shows, for the reminder
// tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/local_time.h"
#include "ports/dialogs.h"
#include "ports/locale.h"
#include "ports/reminder_boxes.h"
#include "ports/reminder_window.h"
#include "ports/time.h"

namespace tavik::testing {

// A clock that says what the test sets.
class FakeLocalClock : public LocalClock {
 public:
  LocalTime Now() const override { return now; }
  void Set(int year, int month, int day, int hour, int minute, int second) {
    now = MakeLocalTime(year, month, day, hour, minute, second);
  }
  void Advance(int seconds) { now = LocalTimeAt(WallSeconds(now) + seconds); }
  LocalTime now = MakeLocalTime(2026, 12, 16, 8, 0, 0);
};

// Simplified Chinese (China) as Windows gives it.
inline LocaleFormats ZhCnFormats() {
  LocaleFormats f;
  f.short_date = "yyyy/M/d";
  f.long_time = "H:mm:ss";
  f.time_separator = ":";
  f.am = "上午";
  f.pm = "下午";
  for (int i = 0; i < 12; ++i) {
    f.month_names[i] = std::to_string(i + 1) + "月";
    f.abbrev_month_names[i] = std::to_string(i + 1) + "月";
  }
  f.day_names = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
  f.abbrev_day_names = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
  return f;
}

// English (United States) as Windows gives it.
inline LocaleFormats EnUsFormats() {
  LocaleFormats f;
  f.short_date = "M/d/yyyy";
  f.long_time = "h:mm:ss tt";
  f.time_separator = ":";
  f.am = "AM";
  f.pm = "PM";
  f.month_names = {"January", "February", "March",     "April",   "May",      "June",
                   "July",    "August",   "September", "October", "November", "December"};
  f.abbrev_month_names = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  f.day_names = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
  f.abbrev_day_names = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  return f;
}

class FakeLocale : public LocaleSettings {
 public:
  LocaleFormats Formats() const override { return formats; }
  LocaleFormats formats = ZhCnFormats();
};

// A reminder's box as one text: its mark, its message and its note, each on a line of its own
// where it has one.
inline std::string BoxText(const ReminderNotice& notice) {
  std::string text = notice.mark.empty() ? notice.message : notice.mark + "\n" + notice.message;
  return notice.note.empty() ? text : text + "\n" + notice.note;
}

// Records, in one log, what a firing reminder does to the window and the boxes it shows; lets a
// test act while a box is open (through `on_box`), as the user and the timer can, and answer a
// reminder's box with "稍后提醒" (through `snooze`, `snooze_list`).
class FakeReminderWindow : public ReminderWindow, public ReminderBoxes, public Dialogs {
 public:
  void ShowReminderPage() override { log.push_back("page"); }
  int ShowReminder(const ReminderNotice& notice, int snooze_minutes) override {
    notices.push_back(notice);
    offered.push_back(snooze_minutes);
    Box("info " + BoxText(notice));
    return snooze ? snooze(notice) : 0;
  }
  std::vector<int> ShowMissedReminders(const std::vector<ReminderNotice>& listed,
                                       int snooze_minutes) override {
    lists.push_back(listed);
    offered.push_back(snooze_minutes);
    std::string entry = "list";
    for (const ReminderNotice& notice : listed)
      entry += " [" + notice.time + " " + BoxText(notice) + "]";
    Box(entry);
    return snooze_list ? snooze_list(listed) : std::vector<int>(listed.size(), 0);
  }
  void ShowMessage(const std::string& text) override { Box("message " + text); }
  void ShowError(const std::string& text) override { Box("error " + text); }
  bool Ask(const std::string& text) override {
    Box("ask " + text);
    return false;
  }

  std::vector<std::string> log;
  std::vector<ReminderNotice> notices;             // every reminder's own box
  std::vector<std::vector<ReminderNotice>> lists;  // every box of many missed
  std::vector<int> offered;                        // the length each box offered first
  std::function<void(const std::string&)> on_box;  // runs while the box is open
  // The user's answer to a reminder's box: the minutes of "稍后提醒", 0 for "知道了".
  std::function<int(const ReminderNotice&)> snooze;
  std::function<std::vector<int>(const std::vector<ReminderNotice>&)> snooze_list;

 private:
  void Box(const std::string& entry) {
    log.push_back(entry);
    if (on_box) on_box(entry);
  }
};

}  // namespace tavik::testing
