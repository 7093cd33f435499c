// Fakes of the clock, the locale settings and what a firing reminder shows, for the reminder
// tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/local_time.h"
#include "ports/dialogs.h"
#include "ports/locale.h"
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

// Records, in one log, what a firing reminder does to the window, the boxes it shows and
// (through `on_box`) lets a test act while a box is open, as the user and the timer can.
class FakeReminderWindow : public ReminderWindow, public InformationBox, public Dialogs {
 public:
  void ShowReminderPage() override { log.push_back("page"); }
  void ShowInformation(const std::string& text) override { Box("info " + text); }
  void ShowMessage(const std::string& text) override { Box("message " + text); }
  void ShowError(const std::string& text) override { Box("error " + text); }
  bool Ask(const std::string& text) override {
    Box("ask " + text);
    return false;
  }

  std::vector<std::string> log;
  std::function<void(const std::string&)> on_box;  // runs while the box is open

 private:
  void Box(const std::string& entry) {
    log.push_back(entry);
    if (on_box) on_box(entry);
  }
};

}  // namespace tavik::testing
