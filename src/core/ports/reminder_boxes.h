// The boxes a due reminder shows: its own box, and one box for many missed at once.
#pragma once

#include <string>
#include <vector>

namespace tavik {

// Before the time a reminder was due, in its box.
inline constexpr char kReminderTimeLabel[] = "提醒时间：";

// What a reminder's box says, each line as the box shows it.
struct ReminderNotice {
  std::string time;     // when it was due, as time text
  std::string message;  // the reminder's message; may be empty
  std::string mark;     // "错过的提醒（应在 …）" or "稍后提醒", or empty
  std::string note;     // that its program was not run, and why; or empty

  friend bool operator==(const ReminderNotice&, const ReminderNotice&) = default;
};

class ReminderBoxes {
 public:
  virtual ~ReminderBoxes() = default;
  // The reminder's own box: its lines, "知道了" (Enter and Esc too) and "稍后提醒" with the
  // lengths it offers, `snooze_minutes` chosen at first. It comes in front of every window (the
  // taskbar button flashes where Windows keeps the foreground for another program) and returns
  // when the user has closed it, a nested message loop running meanwhile: the minutes chosen with
  // "稍后提醒", or 0.
  virtual int ShowReminder(const ReminderNotice& notice, int snooze_minutes) = 0;
  // One box for many missed reminders, listed in the order given (time due, message, note),
  // with "全部知道了" and "稍后提醒" for the reminders chosen in the list. Returns, for each
  // notice in the same order, the minutes chosen for it with "稍后提醒", or 0.
  virtual std::vector<int> ShowMissedReminders(const std::vector<ReminderNotice>& notices,
                                               int snooze_minutes) = 0;
};

}  // namespace tavik
