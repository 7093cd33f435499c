// The desktop clock window "ClockForm": a borderless topmost tool window of 121 x 35 pixels at the
// top edge of the primary monitor, a whole number of times as large at a higher DPI, that shows
// only on that monitor. It paints the background and the digits that TClockForm holds, and
// routes its timers, the mouse and its context menu to TClockForm's handlers.
#pragma once

#include <windows.h>

#include <array>

#include "base/screen_rect.h"
#include "clock/clock_form.h"
#include "foreground_hooks.h"
#include "time_adapters.h"
#include "window.h"

namespace tavik::win32 {

class ClockWindow final : public Window<ClockWindow>, private ClockWindowPort {
 public:
  ClockWindow() = default;
  ~ClockWindow() override;

  // Creates the window at rest, centred on the primary screen, not shown yet.
  bool Create(HINSTANCE instance);

  // The main window, called on a click and from the menu. Set it once the main window exists.
  void SetOwner(ClockOwner* owner) { form_.SetOwner(owner); }
  // What the main window drives: show, hide, start the slide.
  DesktopClock& clock() { return form_; }
  const TClockForm& form() const { return form_; }

  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

 private:
  // ClockWindowPort
  void MoveTop(int top) override;
  void RepaintNow() override;
  void RepaintDigit(int position) override;
  void SetSlideTimer(bool on) override;
  void PlayChime() override;
  void ShowWindow() override;
  void HideWindow() override;

  // Keeps the clock out of the way of a full-screen window in front (a film, a game, a
  // presentation): below it while it is there, over everything again after.
  void FollowForeground();
  static void CALLBACK ForegroundEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                                       LONG child, DWORD thread, DWORD time);

  bool LoadPictures();
  // Size and place for the primary monitor as it is now: the pictures `scale_` times as large
  // for its DPI, centred on it, the top where the form says.
  void PlaceOnPrimary();
  // Moves the window's top edge to `top` (in the pictures' pixels) and clips the window to the
  // primary monitor.
  void Place(int top, UINT flags);
  RECT ScaledRect(int x, int y, int width, int height) const;
  void Paint(HDC dc);
  void ShowMenu(POINT at);

  SystemLocalClock time_;
  TClockForm form_{*this, time_};
  HINSTANCE instance_ = nullptr;
  HBITMAP background_ = nullptr;      // BKImage1
  std::array<HBITMAP, 10> digits_{};  // ImageList1
  HMENU menu_ = nullptr;              // PopupMenu1
  // The picture is composed here before it goes to the screen. Made at the first paint and
  // kept: the clock paints every second, and a new bitmap each time costs the X server a pixmap.
  HDC buffer_dc_ = nullptr;
  HBITMAP buffer_ = nullptr;
  HGDIOBJ buffer_old_ = nullptr;
  HDC source_dc_ = nullptr;  // selects the background and digit images in turn
  int scale_ = 1;            // each pixel of the pictures is a square this wide
  ScreenRect primary_;       // the primary monitor, where the clock stands
  ScreenRect region_;        // the part of the window that shows, in its own coordinates
  // The window's visible state, which only the program changes: a clock hidden from outside (by
  // the hide-all action) keeps it on, and showing it then only brings it to the front.
  bool shown_ = false;
  SystemWinEventHooks system_hooks_{&ClockWindow::ForegroundEvent};
  ForegroundHooks hooks_{system_hooks_, GetCurrentProcessId()};
  bool behind_full_screen_ = false;
  bool events_come_ = false;  // the system has told a foreground change
  static ClockWindow* following_;  // the clock the foreground events are for
  bool mouse_inside_ = false;  // the pointer is over the window (mouse tracking)
  bool pressed_ = false;       // the left button went down on the window
};

}  // namespace tavik::win32
