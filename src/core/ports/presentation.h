// The main window on the screen, its taskbar button and its notification-area icon, as the
// program moves between shown, the notification area and fully hidden.
#pragma once

#include "ports/tray.h"

namespace tavik {

class PresentationWindow {
 public:
  virtual ~PresentationWindow() = default;
  // The main window leaves the screen minimised, as through its minimise box. A main window
  // that has never been shown stays unshown.
  virtual void Minimise() = 0;
  // The minimised main window comes back at its normal size and place and is made visible; a
  // main window never shown before is shown for the first time.
  virtual void Restore() = 0;
  // The main window leaves the screen without being minimised: one of the hide actions took it.
  virtual void Hide() = 0;
  // Shows or removes the program's taskbar button.
  virtual void ShowTaskbarButton(bool shown) = 0;
  // Places the main window for its first showing: where the user left it while that lies on a
  // monitor, otherwise centred on the work area of the monitor under the pointer.
  virtual void CentreOnDesktop() = 0;
  // Brings the main window to the foreground.
  virtual void BringToFront() = 0;
  // Selects a page from code; the work of a page change by the user does not run.
  virtual void SelectPage(int index) = 0;
  // Opens the tray menu at the cursor; it closes when the user clicks elsewhere.
  virtual void OpenTrayMenu() = 0;
  // Ends the message loop without closing the main window.
  virtual void EndApplication() = 0;
};

// The main window's show handler, run each time its visible state turns on.
class ShowHandler {
 public:
  virtual ~ShowHandler() = default;
  virtual void FormShow() = 0;
};

}  // namespace tavik
