// One fake of every port, and the core's view of them.
#pragma once

#include <string>
#include <vector>

#include "base/std_files.h"
#include "fake_desktop.h"
#include "fake_time.h"
#include "fake_ui.h"
#include "fakes.h"
#include "ports.h"

namespace tavik::testing {

// The reminders' boxes, a reminder's own answered with `snooze` (0: "知道了"), a list with
// "全部知道了".
class FakeReminderBoxes : public ReminderBoxes {
 public:
  int ShowReminder(const ReminderNotice& notice, int) override {
    shown.push_back(notice);
    if (on_box) on_box();
    return snooze;
  }
  std::vector<int> ShowMissedReminders(const std::vector<ReminderNotice>& notices, int) override {
    lists.push_back(notices);
    return std::vector<int>(notices.size(), 0);
  }
  std::vector<ReminderNotice> shown;
  std::vector<std::vector<ReminderNotice>> lists;
  int snooze = 0;
  std::function<void()> on_box;  // runs while a reminder's own box is open
};

struct FakePorts {
  IconvCodec codec;
  FakeFiles files;
  FakeAtoms atoms;
  FakeRegistry registry;
  FakeDialogs dialogs;
  FakeRegistrar hotkeys;
  FakeShell shell;
  FakeFolders folders;
  FakeReminderBoxes reminder_boxes;
  FakeWindow window;
  FakePresentationWindow presentation;
  FakeTray tray;
  FakeClock clock;
  FakeDesktop desktop;
  FakeLocalClock time;
  FakeLocale locale;
  FakeSession session;
  Ports ports() {
    return Ports{codec, files,   atoms,          registry, dialogs,      hotkeys,
                 shell, folders, reminder_boxes, window,   presentation, tray,
                 clock, desktop, time,           locale,   session};
  }
};

}  // namespace tavik::testing
