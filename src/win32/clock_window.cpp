#include "clock_window.h"

#include <mmsystem.h>
#include <windowsx.h>

#include <utility>

#include "clock/clock_scale.h"
#include "control_ids.h"
#include "desktop_adapter.h"
#include "monitors.h"
#include "resource_ids.h"
#include "system_library.h"
#include "text.h"
#include "window.h"

namespace tavik::win32 {

namespace {

constexpr UINT_PTR kTimer2 = 2;  // the slide, every 10 ms
// Where the system tells no foreground changes (Wine does not), the window in front is looked
// at this often instead.
constexpr UINT_PTR kFollowTimer = 3;
constexpr UINT kFollowInterval = 5000;
constexpr UINT kSlideInterval = 10;

static_assert(IDB_CLOCK_DIGIT9 == IDB_CLOCK_DIGIT0 + 9, "digit bitmaps have consecutive ids");

// Draws a bitmap at (x, y) of `dc`, at its own size.
void DrawBitmap(HDC dc, HDC source, HBITMAP bitmap, int x, int y, int width, int height) {
  if (bitmap == nullptr) return;
  const HGDIOBJ old = SelectObject(source, bitmap);
  BitBlt(dc, x, y, width, height, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
}

}  // namespace

ClockWindow::~ClockWindow() {
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
  if (buffer_dc_ != nullptr) {
    SelectObject(buffer_dc_, buffer_old_);
    DeleteDC(buffer_dc_);
  }
  if (buffer_ != nullptr) DeleteObject(buffer_);
  if (source_dc_ != nullptr) DeleteDC(source_dc_);
  if (menu_ != nullptr) DestroyMenu(menu_);
  if (background_ != nullptr) DeleteObject(background_);
  for (HBITMAP digit : digits_) {
    if (digit != nullptr) DeleteObject(digit);
  }
}

bool ClockWindow::LoadPictures() {
  const auto load = [&](int id) {
    return static_cast<HBITMAP>(
        LoadImageW(instance_, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  };
  background_ = load(IDB_CLOCK_BACKGROUND);
  for (int d = 0; d < 10; ++d) digits_[static_cast<std::size_t>(d)] = load(IDB_CLOCK_DIGIT0 + d);
  if (background_ == nullptr) return false;
  for (HBITMAP digit : digits_) {
    if (digit == nullptr) return false;
  }
  return true;
}

bool ClockWindow::Create(HINSTANCE instance) {
  instance_ = instance;
  if (!LoadPictures()) return false;

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &ClockWindow::Procedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = TAVIK_CLOCK_CLASS;
  if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

  menu_ = CreatePopupMenu();
  AppendMenuW(menu_, MF_STRING, IDM_CLOCK_N2, Widen("隐藏时钟(&H)").c_str());
  AppendMenuW(menu_, MF_STRING, IDM_CLOCK_N1, Widen("显示主窗(&S)").c_str());

  // The clock is a picture of pixel art: it is drawn a whole number of times as large at the
  // primary monitor's DPI. Owned by the desktop, it stays on screen when the program's other
  // windows are hidden or minimised; as a tool window it has no taskbar button and is not in the
  // window switcher.
  form_.FormCreate(GetSystemMetrics(SM_CXSCREEN));
  CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TAVIK_CLOCK_CLASS, TAVIK_CLOCK_TITLE, WS_POPUP,
                  form_.Left(), form_.Top(), kClockWidth, kClockHeight, GetDesktopWindow(), nullptr,
                  instance, this);
  if (hwnd_ == nullptr) return false;
  // The window shows when the main window first shows or goes into the notification area, if
  // the option says so; its digits are drawn when it slides down.
  PlaceOnPrimary();
  following_ = this;
  DWORD front_process = 0;
  GetWindowThreadProcessId(GetForegroundWindow(), &front_process);
  hooks_.Start(front_process);
  SetTimer(hwnd_, kFollowTimer, kFollowInterval, nullptr);  // until the first event comes
  return true;
}

// The clock stands on the primary monitor whatever monitor most of it lies on (at rest, one
// placed above the primary), so it takes that monitor's DPI, not the one Windows gives its window.
void ClockWindow::PlaceOnPrimary() {
  primary_ = PrimaryMonitorArea();
  scale_ = ClockScale(static_cast<int>(PrimaryMonitorDpi()));
  region_ = {};
  Place(form_.Top(), SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void ClockWindow::Place(int top, UINT flags) {
  const ScreenRect rect = ClockRect(primary_, scale_, top);
  SetWindowPos(hwnd_, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), flags);
  // Hidden where it is not on the primary monitor, the part above its top edge included: a
  // monitor placed above shows nothing of the clock at rest. The system owns the region once
  // it is set.
  const ScreenRect region = ClockRegion(rect, primary_);
  if (region == region_) return;
  region_ = region;
  SetWindowRgn(hwnd_, CreateRectRgn(region.left, region.top, region.right, region.bottom), TRUE);
}

RECT ClockWindow::ScaledRect(int x, int y, int width, int height) const {
  return {x * scale_, y * scale_, (x + width) * scale_, (y + height) * scale_};
}

// The form counts the slide in the pictures' pixels: the window moves a whole square a tick.
void ClockWindow::MoveTop(int top) {
  if (hwnd_ == nullptr) return;
  Place(top, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ClockWindow::RepaintNow() {
  if (hwnd_ != nullptr) RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// The cells that changed in one tick are painted together, when the tick's message is done.
void ClockWindow::RepaintDigit(int position) {
  if (hwnd_ == nullptr) return;
  const ClockCell cell = kDigitCells.at(static_cast<std::size_t>(position));
  const RECT rect = ScaledRect(cell.x, cell.y, kDigitWidth, kDigitHeight);
  InvalidateRect(hwnd_, &rect, FALSE);
}

void ClockWindow::SetSlideTimer(bool on) {
  if (hwnd_ == nullptr) return;
  if (on) {
    SetTimer(hwnd_, kTimer2, kSlideInterval, nullptr);
  } else {
    KillTimer(hwnd_, kTimer2);
  }
}

// Played in the background, so that the program goes on while it sounds; when it cannot be
// played nothing is heard, not even the system's default sound.
void ClockWindow::PlayChime() {
  const auto play_sound =
      SystemFunction<BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD)>(L"winmm.dll", "PlaySoundW");
  if (play_sound != nullptr)
    play_sound(L"HELLO", instance_, SND_RESOURCE | SND_ASYNC | SND_NODEFAULT);
}

void ClockWindow::ShowWindow() {
  if (hwnd_ == nullptr) return;
  if (!std::exchange(shown_, true)) ::ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  if (!behind_full_screen_) {
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

ClockWindow* ClockWindow::following_ = nullptr;

void CALLBACK ClockWindow::ForegroundEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object,
                                           LONG, DWORD, DWORD) {
  if (following_ == nullptr) return;
  if (event == EVENT_SYSTEM_FOREGROUND) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    following_->hooks_.ForegroundChanged(process);
  } else if (object != OBJID_WINDOW || window != GetForegroundWindow()) {
    return;  // of the moves, only those of the window in front itself count
  }
  // The events come: no need to look.
  if (!std::exchange(following_->events_come_, true)) KillTimer(following_->hwnd_, kFollowTimer);
  following_->FollowForeground();
}

void ClockWindow::FollowForeground() {
  if (hwnd_ == nullptr) return;
  const HWND front = GetForegroundWindow();
  const bool full_screen =
      CoversItsMonitor(front) &&
      MonitorFromWindow(front, MONITOR_DEFAULTTONEAREST) == PrimaryMonitor();
  if (full_screen == behind_full_screen_) return;
  behind_full_screen_ = full_screen;
  constexpr UINT kFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  if (full_screen) {
    SetWindowPos(hwnd_, HWND_NOTOPMOST, 0, 0, 0, 0, kFlags);
    SetWindowPos(hwnd_, front, 0, 0, 0, 0, kFlags);  // just below it
  } else {
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, kFlags);
  }
}

void ClockWindow::HideWindow() {
  shown_ = false;
  if (hwnd_ != nullptr) ::ShowWindow(hwnd_, SW_HIDE);
}

// The background, then the digit images that have a digit; composed off screen so that a
// redrawn digit never flashes the unlit one behind it.
void ClockWindow::Paint(HDC dc) {
  if (buffer_dc_ == nullptr) {
    HDC buffer_dc = CreateCompatibleDC(dc);
    HBITMAP buffer = CreateCompatibleBitmap(dc, kClockWidth, kClockHeight);
    HDC source_dc = CreateCompatibleDC(dc);
    if (buffer_dc == nullptr || buffer == nullptr || source_dc == nullptr) {
      // Nothing is drawn this time; the next paint tries again.
      if (buffer_dc != nullptr) DeleteDC(buffer_dc);
      if (buffer != nullptr) DeleteObject(buffer);
      if (source_dc != nullptr) DeleteDC(source_dc);
      return;
    }
    buffer_dc_ = buffer_dc;
    buffer_ = buffer;
    source_dc_ = source_dc;
    buffer_old_ = SelectObject(buffer_dc_, buffer_);
  }
  DrawBitmap(buffer_dc_, source_dc_, background_, 0, 0, kClockWidth, kClockHeight);
  for (int i = 0; i < kDigitCount; ++i) {
    const std::uint16_t digit = form_.ShownDigits()[static_cast<std::size_t>(i)];
    if (digit >= digits_.size()) continue;
    const ClockCell cell = kDigitCells[static_cast<std::size_t>(i)];
    DrawBitmap(buffer_dc_, source_dc_, digits_[digit], cell.x, cell.y, kDigitWidth, kDigitHeight);
  }
  // Each pixel a square of scale_ pixels: nearest neighbour, no blending.
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, 0, 0, kClockWidth * scale_, kClockHeight * scale_, buffer_dc_, 0, 0, kClockWidth,
             kClockHeight, SRCCOPY);
}

void ClockWindow::ShowMenu(POINT at) {
  // In front first, and a message after, so that the menu closes when the user clicks elsewhere.
  SetForegroundWindow(hwnd_);
  TrackPopupMenu(menu_, TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
  PostMessageW(hwnd_, WM_NULL, 0, 0);
}

LRESULT ClockWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      Paint(dc);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_TIMER:
      if (wparam == kTimer2) form_.Timer2Timer();
      if (wparam == kFollowTimer) FollowForeground();
      return 0;
    case WM_MOUSEMOVE:
      // The first move over the window is the pointer entering it.
      if (!mouse_inside_) {
        mouse_inside_ = true;
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
        TrackMouseEvent(&track);
        form_.CMMouseEnter();
      }
      return 0;
    case WM_MOUSELEAVE:
      mouse_inside_ = false;
      pressed_ = false;
      return 0;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;  // a touch or click leaves the user's active window active
    case WM_LBUTTONDOWN:
      pressed_ = true;
      return 0;
    case WM_LBUTTONUP:
      if (pressed_) {
        pressed_ = false;
        form_.N1Click();
      }
      return 0;
    case WM_CONTEXTMENU: {
      POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      if (at.x == -1 && at.y == -1) {  // from the keyboard: at the window's top left
        RECT rect;
        GetWindowRect(hwnd_, &rect);
        at = {rect.left, rect.top};
      }
      ShowMenu(at);
      return 0;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDM_CLOCK_N1:
          form_.N1Click();
          return 0;
        case IDM_CLOCK_N2:
          form_.N2Click();
          return 0;
        default:
          break;
      }
      break;
    case WM_DPICHANGED:     // the DPI of the monitor Windows takes the window to be on
    case WM_DISPLAYCHANGE:  // monitors added, removed, moved or set to another resolution
    case WM_SETTINGCHANGE:  // among others, a new scale for the primary monitor
      PlaceOnPrimary();
      return 0;
    case WM_CLOSE:
      form_.Hide();  // Alt+F4 on the clock hides it; the window lives as long as the program
      return 0;
    case WM_DESTROY:
      KillTimer(hwnd_, kTimer2);
      KillTimer(hwnd_, kFollowTimer);
      hooks_.Stop();
      if (following_ == this) following_ = nullptr;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace tavik::win32
