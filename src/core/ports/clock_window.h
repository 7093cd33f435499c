// The clock window as its own logic (TClockForm) drives it, and the main window as the clock
// calls it.
#pragma once

namespace tavik {

// The desktop clock's window: a picture of 121 x 35 pixels at the top edge of the screen.
class ClockWindowPort {
 public:
  virtual ~ClockWindowPort() = default;
  // Moves the window so that its top edge is at `top` (screen pixels); its left stays.
  virtual void MoveTop(int top) = 0;
  // Repaints the whole window at once.
  virtual void RepaintNow() = 0;
  // Repaints digit image `position` (0 hour tens ... 5 second units) with the digit that
  // TClockForm::ShownDigits holds for it, once the current message is handled: the digits that
  // change in one tick are painted together.
  virtual void RepaintDigit(int position) = 0;
  // Switches the 10 ms slide timer on or off.
  virtual void SetSlideTimer(bool on) = 0;
  // Plays the chime, the program's WAVE resource "HELLO"; a failure is silent.
  virtual void PlayChime() = 0;
  // Shows the window in front of the others, where it is; hides it.
  virtual void ShowWindow() = 0;
  virtual void HideWindow() = 0;
};

// What the clock asks of the main window.
class ClockOwner {
 public:
  virtual ~ClockOwner() = default;
  // The main window's N1Click: shows the main window and deletes the tray icon.
  virtual void RestoreMainWindow() = 0;
  // Unticks the option box "显示时钟"; when it was ticked, its click handler hides the clock.
  virtual void UntickClockCheckBox() = 0;
};

}  // namespace tavik
