#include "desktop_adapter.h"

#include <shellapi.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "text.h"

namespace tavik::win32 {

HWND ToHwnd(WindowHandle window) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

WindowHandle FromHwnd(HWND window) {
  return reinterpret_cast<std::uintptr_t>(window);
}

namespace {

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

}  // namespace

// The walk goes down a list of the windows taken at its start: windows that other programs show
// or bring to the front meanwhile (their own activations after a show-all, say) move in z-order
// and could otherwise be passed over.
WindowHandle DesktopWindows::FirstWindow() {
  walk_.clear();
  EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&walk_));
  next_ = 0;
  return walk_.empty() ? 0 : FromHwnd(walk_[next_++]);
}

WindowHandle DesktopWindows::NextWindow(WindowHandle window) {
  if (next_ > 0 && next_ <= walk_.size() && walk_[next_ - 1] == ToHwnd(window)) {
    return next_ < walk_.size() ? FromHwnd(walk_[next_++]) : 0;
  }
  return FromHwnd(GetWindow(ToHwnd(window), GW_HWNDNEXT));  // not the walk's window
}

std::string DesktopWindows::ClassName(WindowHandle window) {
  wchar_t name[kClassNameLimit];
  const int length = GetClassNameW(ToHwnd(window), name, static_cast<int>(kClassNameLimit));
  return length > 0 ? Narrow(std::wstring_view(name, static_cast<std::size_t>(length))) : "";
}

std::string DesktopWindows::Title(WindowHandle window) {
  wchar_t title[kTitleLimit];
  const int length = GetWindowTextW(ToHwnd(window), title, static_cast<int>(kTitleLimit));
  return length > 0 ? Narrow(std::wstring_view(title, static_cast<std::size_t>(length))) : "";
}

bool DesktopWindows::IsVisible(WindowHandle window) {
  return IsWindowVisible(ToHwnd(window)) != FALSE;
}

namespace {

// ShowWindow waits until the window's thread has handled it; a window of this thread is shown
// at once, others' in their own time.
void ShowWithoutWaiting(HWND window, int command) {
  if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
    ShowWindow(window, command);
  } else {
    ShowWindowAsync(window, command);
  }
}

}  // namespace

void DesktopWindows::Show(WindowHandle window) {
  ShowWithoutWaiting(ToHwnd(window), SW_SHOW);
}

void DesktopWindows::Hide(WindowHandle window) {
  ShowWithoutWaiting(ToHwnd(window), SW_HIDE);
}

WindowHandle DesktopWindows::Foreground() {
  return FromHwnd(GetForegroundWindow());
}

void DesktopWindows::SetForeground(WindowHandle window) {
  SetForegroundWindow(ToHwnd(window));
}

WindowHandle DesktopWindows::FindTopLevel(const std::string& class_name) {
  return FromHwnd(FindWindowW(Widen(class_name).c_str(), nullptr));
}

WindowHandle DesktopWindows::FindChild(WindowHandle parent, const std::string& class_name) {
  // With no parent, FindWindowEx would search the top-level windows instead.
  if (parent == 0) return 0;
  return FromHwnd(FindWindowExW(ToHwnd(parent), nullptr, Widen(class_name).c_str(), nullptr));
}

bool DesktopWindows::IsWindow(WindowHandle window) {
  return window != 0 && ::IsWindow(ToHwnd(window)) != FALSE;
}

bool CoversItsMonitor(HWND window) {
  if (window == nullptr || window == GetDesktopWindow() || window == GetShellWindow()) return false;
  wchar_t name[16];
  const int length = GetClassNameW(window, name, 16);
  const std::wstring_view class_name(name, length > 0 ? static_cast<std::size_t>(length) : 0);
  if (class_name == L"Progman" || class_name == L"WorkerW") return false;
  RECT rect;
  MONITORINFO monitor{sizeof monitor, {}, {}, 0};
  if (!IsWindowVisible(window) || !GetWindowRect(window, &rect) ||
      !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return false;
  }
  return rect.left <= monitor.rcMonitor.left && rect.top <= monitor.rcMonitor.top &&
         rect.right >= monitor.rcMonitor.right && rect.bottom >= monitor.rcMonitor.bottom;
}

bool DesktopWindows::FullScreenInFront() {
  QUERY_USER_NOTIFICATION_STATE state{};
  if (SHQueryUserNotificationState(&state) == S_OK &&
      (state == QUNS_BUSY || state == QUNS_RUNNING_D3D_FULL_SCREEN ||
       state == QUNS_PRESENTATION_MODE)) {
    return true;
  }
  return CoversItsMonitor(GetForegroundWindow());
}

std::string DesktopWindows::Owner(WindowHandle window) {
  DWORD pid = 0;
  if (GetWindowThreadProcessId(ToHwnd(window), &pid) == 0) return {};
  // Process ids are given out again; with the process's start time the text is its own. A
  // process that can't be asked (one of another user) is known by its id alone.
  std::string owner = std::to_string(pid);
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return owner;
  FILETIME created{}, exited{}, kernel{}, user{};
  if (GetProcessTimes(process, &created, &exited, &kernel, &user)) {
    owner += '@' + std::to_string(static_cast<std::uint64_t>(created.dwHighDateTime) << 32 |
                                  created.dwLowDateTime);
  }
  CloseHandle(process);
  return owner;
}

std::string DesktopWindows::ProgramPath(WindowHandle window) {
  DWORD pid = 0;
  if (GetWindowThreadProcessId(ToHwnd(window), &pid) == 0) return {};
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return {};
  std::wstring path(32768, L'\0');
  auto length = static_cast<DWORD>(path.size());
  const bool known = QueryFullProcessImageNameW(process, 0, path.data(), &length) != FALSE;
  CloseHandle(process);
  if (!known) return {};
  path.resize(length);
  return Narrow(path);
}

// As the taskbar decides which windows get a button: visible, top-level, owned by no window, no
// tool window (unless it asks for a button); the desktop's own window has none.
bool DesktopWindows::IsAppWindow(WindowHandle window) {
  const HWND hwnd = ToHwnd(window);
  if (!IsWindowVisible(hwnd) || GetAncestor(hwnd, GA_ROOT) != hwnd || hwnd == GetShellWindow()) {
    return false;
  }
  const auto ex_style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
  if ((ex_style & WS_EX_APPWINDOW) != 0) return true;
  return GetWindow(hwnd, GW_OWNER) == nullptr &&
         (ex_style & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) == 0;
}

bool DesktopWindows::IsMinimised(WindowHandle window) {
  return IsIconic(ToHwnd(window)) != FALSE;
}

void DesktopWindows::Minimise(WindowHandle window) {
  ShowWithoutWaiting(ToHwnd(window), SW_MINIMIZE);
}

// The program that got the hotkey may set the foreground window (Windows grants it to the
// process that received the last input), so the window comes to the front, not just flashes.
void DesktopWindows::RestoreToFront(WindowHandle window) {
  const HWND hwnd = ToHwnd(window);
  if (IsIconic(hwnd)) ShowWithoutWaiting(hwnd, SW_RESTORE);
  SetForegroundWindow(hwnd);
}

}  // namespace tavik::win32
