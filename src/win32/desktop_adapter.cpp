#include "desktop_adapter.h"

#include <shellapi.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "system_library.h"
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
  owners_.clear();
  EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&walk_));
  next_ = 0;
  return walk_.empty() ? 0 : FromHwnd(walk_[next_++]);
}

WindowHandle DesktopWindows::NextWindow(WindowHandle window) {
  if (next_ > 0 && next_ <= walk_.size() && walk_[next_ - 1] == ToHwnd(window)) {
    if (next_ < walk_.size()) return FromHwnd(walk_[next_++]);
    next_ = walk_.size() + 1;  // the walk is over
    owners_.clear();
    return 0;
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

bool IsCloaked(HWND window) {
  using GetAttribute = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
  constexpr DWORD kCloakedAttribute = 14;  // DWMWA_CLOAKED, Windows 8 and later
  static const auto get_attribute =
      SystemFunction<GetAttribute>(L"dwmapi.dll", "DwmGetWindowAttribute");
  DWORD cloaked = 0;
  return get_attribute != nullptr &&
         SUCCEEDED(get_attribute(window, kCloakedAttribute, &cloaked, sizeof cloaked)) &&
         cloaked != 0;
}

WindowFacts DesktopWindows::Facts(WindowHandle window) {
  const HWND hwnd = ToHwnd(window);
  WindowFacts facts;
  if (!::IsWindow(hwnd)) return facts;
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
  facts.tool_window = (style & WS_EX_TOOLWINDOW) != 0;
  facts.app_window = (style & WS_EX_APPWINDOW) != 0;
  facts.owner_window = FromHwnd(GetWindow(hwnd, GW_OWNER));
  facts.cloaked = IsCloaked(hwnd);
  return facts;
}

// Shown without activation: a top-level window comes up on top of the others (HWND_TOP), where
// the window manager puts every top-level window it shows.
void DesktopWindows::Show(WindowHandle window) {
  ShowWithoutWaiting(ToHwnd(window), SW_SHOWNA);
}

void DesktopWindows::Hide(WindowHandle window) {
  ShowWithoutWaiting(ToHwnd(window), SW_HIDE);
}

// ShowWindowAsync leaves the change in the window's queue. Of questions sent one after the
// other, the second is answered only once the program has handled what came before the first
// (on Windows the queue's show and hide events come after the sent messages of one round, and a
// program that sends a message of its own while it hides its window answers the questions that
// came meanwhile, so one question is not enough). A program that shows its window again at once
// mostly does so through a message it posts itself, which it takes after the sent ones: the
// third question comes after that. A program that Windows calls hung is not asked at all.
bool DesktopWindows::Settle(WindowHandle window) {
  const HWND hwnd = ToHwnd(window);
  if (!::IsWindow(hwnd) || GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) {
    return true;
  }
  if (IsHungAppWindow(hwnd)) return false;
  for (int question = 0; question < 3; ++question) {
    DWORD_PTR ignored = 0;
    if (SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_NORMAL, kSettleMs,
                            &ignored) == 0) {
      // A window that Windows does not let this program reach (user interface privilege
      // isolation) got no hide either: what it shows now is what it keeps.
      return GetLastError() == ERROR_ACCESS_DENIED || !::IsWindow(hwnd);
    }
  }
  return true;
}

namespace {

// The mandatory integrity level of a process's token (SECURITY_MANDATORY_*_RID); nullopt when
// the token can't be read.
std::optional<DWORD> IntegrityOf(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return std::nullopt;
  std::optional<DWORD> level;
  DWORD bytes = 0;
  GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &bytes);
  std::vector<unsigned char> buffer(bytes);
  if (bytes != 0 && GetTokenInformation(token, TokenIntegrityLevel, buffer.data(), bytes, &bytes)) {
    const auto* label = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data());
    const UCHAR count = *GetSidSubAuthorityCount(label->Label.Sid);
    if (count > 0) level = *GetSidSubAuthority(label->Label.Sid, count - 1u);
  }
  CloseHandle(token);
  return level;
}

}  // namespace

// Windows' user interface privilege isolation: a program may neither hide nor show, nor send
// most messages to, a window of a process of a higher integrity level (one that runs as
// administrator while this one does not). Such a process lets this one open it for the least
// of queries but not read its token: that is a higher level too.
bool DesktopWindows::HigherRights(WindowHandle window) {
  DWORD pid = 0;
  if (GetWindowThreadProcessId(ToHwnd(window), &pid) == 0 || pid == GetCurrentProcessId()) {
    return false;
  }
  static const std::optional<DWORD> mine = IntegrityOf(GetCurrentProcess());
  if (!mine) return false;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return false;
  const std::optional<DWORD> theirs = IntegrityOf(process);
  const bool refused = !theirs && GetLastError() == ERROR_ACCESS_DENIED;
  CloseHandle(process);
  return theirs ? *theirs > *mine : refused && *mine < SECURITY_MANDATORY_HIGH_RID;
}

// Each window right below the one above it, without activating it; a window of the topmost band
// and one below it keep their bands. Another program's window moves in its own time
// (SWP_ASYNCWINDOWPOS), so that one that stops answering now stalls nothing here.
void DesktopWindows::Stack(const std::vector<WindowHandle>& top_first) {
  const auto topmost = [](HWND hwnd) {
    return (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  };
  for (std::size_t i = 1; i < top_first.size(); ++i) {
    const HWND above = ToHwnd(top_first[i - 1]);
    const HWND hwnd = ToHwnd(top_first[i]);
    if (!::IsWindow(above) || !::IsWindow(hwnd) || topmost(above) != topmost(hwnd)) continue;
    const UINT async =
        GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId() ? 0 : SWP_ASYNCWINDOWPOS;
    SetWindowPos(hwnd, above, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | async);
  }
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

std::wstring ProgramPathOf(HWND window) {
  DWORD pid = 0;
  if (GetWindowThreadProcessId(window, &pid) == 0) return {};
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return {};
  wchar_t path[MAX_PATH];
  DWORD length = MAX_PATH;
  const bool known = QueryFullProcessImageNameW(process, 0, path, &length) != FALSE;
  CloseHandle(process);
  return known ? std::wstring(path, length) : std::wstring();
}

std::string DesktopWindows::ProgramFile(WindowHandle window) {
  const std::wstring path = ProgramPathOf(ToHwnd(window));
  return Narrow(std::wstring_view(path).substr(path.find_last_of(L"\\/") + 1));
}

std::string DesktopWindows::Owner(WindowHandle window) {
  DWORD pid = 0;
  if (GetWindowThreadProcessId(ToHwnd(window), &pid) == 0) return {};
  // During a walk each process is asked once: a program has many windows, and an id is not
  // given to another process while the first one's windows are still being walked.
  const bool walking = next_ > 0 && next_ <= walk_.size();
  if (walking) {
    for (const auto& [known, owner] : owners_) {
      if (known == pid) return owner;
    }
  }
  // Process ids are given out again; with the process's start time the text is its own. A
  // process that can't be asked (one of another user) is known by its id alone.
  std::string owner = std::to_string(pid);
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process != nullptr) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (GetProcessTimes(process, &created, &exited, &kernel, &user)) {
      owner += '@' + std::to_string(static_cast<std::uint64_t>(created.dwHighDateTime) << 32 |
                                    created.dwLowDateTime);
    }
    CloseHandle(process);
  }
  if (walking) owners_.emplace_back(pid, owner);
  return owner;
}

}  // namespace tavik::win32
