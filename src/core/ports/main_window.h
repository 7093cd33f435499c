// The main window as the core drives it.
#pragma once

#include "ports/time.h"

namespace tavik {

class MainWindowPort {
 public:
  virtual ~MainWindowPort() = default;
  // Greys Close in the system menu: the close box and Alt+F4 then do nothing.
  virtual void DisableSystemClose() = 0;
  // Shows the main window (restoring it from the notification area) and brings it to the front.
  virtual void ShowMainWindow() = 0;
  // Runs TTavikHotKeyForm::Timer2Timer once, a few milliseconds into the second `moment` (the
  // next second when that has begun already).
  virtual void StartTickAt(const LocalTime& moment) = 0;
  // Runs TTavikHotKeyForm::SaveTimer once, `delay_ms` from now.
  virtual void StartSaveTimer(int delay_ms) = 0;
  // Stops the tick and the save timer: nothing runs from them any more.
  virtual void StopTimers() = 0;
};

}  // namespace tavik
