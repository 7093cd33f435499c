// The reminder's own box and the box of many missed reminders: modal dialogs of the program's
// own, owned by the main window, each laid out from its table at the DPI of its monitor.
#pragma once

#include <windows.h>

#include <vector>

#include "ports/reminder_boxes.h"

namespace tavik::win32 {

// How the boxes are made: a popup with a caption and a close box, in front of every window.
// DS_SETFOREGROUND has the dialog manager call SetForegroundWindow for the box. Windows grants
// that only to a program that may take the foreground (the one the user works in, or one it let
// do so); otherwise the main window's taskbar button flashes (MainWindow::BringToFront, which a
// firing reminder runs first) and a click on it comes to the box, the main window's enabled
// popup, which stops the flashing when it is activated.
inline constexpr DWORD kReminderBoxStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFOREGROUND;
inline constexpr DWORD kReminderBoxExStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;

class ReminderDialogs final : public ReminderBoxes {
 public:
  void SetOwner(HWND owner) { owner_ = owner; }
  int ShowReminder(const ReminderNotice& notice, int snooze_minutes) override;
  std::vector<int> ShowMissedReminders(const std::vector<ReminderNotice>& notices,
                                       int snooze_minutes) override;

 private:
  HWND owner_ = nullptr;
};

}  // namespace tavik::win32
