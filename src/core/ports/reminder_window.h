// What a due reminder does to the main window.
#pragma once

namespace tavik {

class ReminderWindow {
 public:
  virtual ~ReminderWindow() = default;
  // Brings the program back from the notification area or from hiding, without its tray icon:
  // shows the window that carries the taskbar button, restores the program, brings the main
  // window to the front and selects the reminder page. Selecting the page this way is not the
  // user's selection: the page's own selection handling does not run.
  virtual void ShowReminderPage() = 0;
};

}  // namespace tavik
