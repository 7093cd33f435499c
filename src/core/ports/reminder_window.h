// What a due reminder does to the main window, and the information box it shows.
#pragma once

#include <string>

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

// The information box: title "Information", the information icon, one OK button, centred on the
// screen. Returns when the user has closed it (a nested message loop runs meanwhile).
class InformationBox {
 public:
  virtual ~InformationBox() = default;
  virtual void ShowInformation(const std::string& text) = 0;
};

}  // namespace tavik
