#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "adapters.h"
#include "desktop_adapter.h"
#include "hiding/window_hider.h"
#include "system_library.h"
#include "text.h"

namespace tavik::win32 {
namespace {

// Top-level windows of a class of this test's own, destroyed at the end.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    class_name_ = L"TavikDesktopTest类" + std::to_wstring(GetCurrentProcessId());
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = class_name_.c_str();
    ASSERT_NE(RegisterClassExW(&wc), 0);
  }
  void TearDown() override {
    for (HWND window : windows_) DestroyWindow(window);
    UnregisterClassW(class_name_.c_str(), GetModuleHandleW(nullptr));
  }
  HWND Open(const std::wstring& title, bool visible) {
    HWND window =
        CreateWindowExW(0, class_name_.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, 10, 10, 200,
                        100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (visible) ShowWindow(window, SW_SHOWNOACTIVATE);
    windows_.push_back(window);
    return window;
  }
  std::vector<WindowHandle> Walk() {
    std::vector<WindowHandle> seen;
    for (WindowHandle w = desktop.FirstWindow(); w != 0 && seen.size() < 100000;
         w = desktop.NextWindow(w)) {
      seen.push_back(w);
    }
    return seen;
  }

  DesktopWindows desktop;
  std::wstring class_name_;
  std::vector<HWND> windows_;
};

bool Has(const std::vector<WindowHandle>& handles, HWND window) {
  return std::find(handles.begin(), handles.end(), FromHwnd(window)) != handles.end();
}

TEST_F(DesktopTest, TheWalkFindsTopLevelWindowsWithTheirClassAndTitle) {
  HWND shown = Open(L"无标题 - 记事本 C:\\", true);
  HWND hidden = Open(L"", false);
  HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, shown,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(child, nullptr);

  const std::vector<WindowHandle> walk = Walk();
  EXPECT_TRUE(Has(walk, shown));
  EXPECT_TRUE(Has(walk, hidden));
  EXPECT_FALSE(Has(walk, child));

  EXPECT_EQ(desktop.ClassName(FromHwnd(shown)), Narrow(class_name_));
  EXPECT_EQ(desktop.Title(FromHwnd(shown)), "无标题 - 记事本 C:\\");
  EXPECT_EQ(desktop.Title(FromHwnd(hidden)), "");
  EXPECT_TRUE(desktop.IsVisible(FromHwnd(shown)));
  EXPECT_FALSE(desktop.IsVisible(FromHwnd(hidden)));

  // A class is found by its name in any letter case; a child only below its parent.
  std::wstring upper = class_name_;
  CharUpperW(upper.data());
  const WindowHandle found = desktop.FindTopLevel(Narrow(upper));
  EXPECT_TRUE(found == FromHwnd(shown) || found == FromHwnd(hidden));
  EXPECT_EQ(desktop.FindChild(FromHwnd(shown), "Static"), FromHwnd(child));
  EXPECT_EQ(desktop.FindChild(FromHwnd(hidden), "Static"), 0u);
  EXPECT_EQ(desktop.FindChild(0, "Static"), 0u);
}

TEST_F(DesktopTest, TextsAreCutAtTheirLimits) {
  HWND window = Open(std::wstring(300, L'标'), false);
  EXPECT_EQ(Widen(desktop.Title(FromHwnd(window))), std::wstring(kTitleLimit - 1, L'标'));

  const std::wstring long_class = std::wstring(150, L'C') + std::to_wstring(GetCurrentProcessId());
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = long_class.c_str();
  ASSERT_NE(RegisterClassExW(&wc), 0);
  HWND long_window = CreateWindowExW(0, long_class.c_str(), L"", WS_OVERLAPPED, 0, 0, 10, 10,
                                     nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(long_window, nullptr);
  EXPECT_EQ(desktop.ClassName(FromHwnd(long_window)),
            Narrow(long_class.substr(0, kClassNameLimit - 1)));
  DestroyWindow(long_window);
  UnregisterClassW(long_class.c_str(), GetModuleHandleW(nullptr));
}

TEST_F(DesktopTest, HideShowAndAWindowThatIsGone) {
  HWND window = Open(L"gone soon", true);
  const WindowHandle handle = FromHwnd(window);
  desktop.Hide(handle);
  EXPECT_FALSE(IsWindowVisible(window));
  desktop.Hide(handle);  // already hidden: no harm
  EXPECT_FALSE(IsWindowVisible(window));
  desktop.Show(handle);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(desktop.IsWindow(handle));

  DestroyWindow(window);
  windows_.clear();
  EXPECT_FALSE(desktop.IsWindow(handle));
  EXPECT_FALSE(desktop.IsWindow(0));
  desktop.Show(handle);  // passed over
  desktop.SetForeground(handle);
  EXPECT_EQ(desktop.ClassName(handle), "");
  EXPECT_EQ(desktop.Title(handle), "");
  EXPECT_FALSE(desktop.IsVisible(handle));
  EXPECT_EQ(desktop.NextWindow(handle), 0u);
}

// The owner tells the windows of one process from those of another and from a process that
// is given the same id later: the id and the start time.
TEST_F(DesktopTest, OwnerIsTheProcessIdAndItsStartTime) {
  const std::string mine = desktop.Owner(FromHwnd(Open(L"one", false)));
  EXPECT_TRUE(mine.starts_with(std::to_string(GetCurrentProcessId()) + "@")) << mine;
  EXPECT_GT(mine.size(), std::to_string(GetCurrentProcessId()).size() + 1);
  EXPECT_EQ(desktop.Owner(FromHwnd(Open(L"two", true))), mine);
  bool other_seen = false;
  for (const WindowHandle window : Walk()) {
    DWORD pid = 0;
    GetWindowThreadProcessId(ToHwnd(window), &pid);
    if (pid == GetCurrentProcessId()) continue;
    const std::string other = desktop.Owner(window);
    EXPECT_TRUE(other.starts_with(std::to_string(pid))) << other;
    EXPECT_NE(other, mine);
    other_seen = true;
  }
  EXPECT_TRUE(other_seen);  // the shell's windows at least
  EXPECT_EQ(desktop.Owner(0), "");
}

// A film, a game, a presentation: the window in front covers its whole monitor. The desktop
// covers it too, and is not one.
TEST_F(DesktopTest, AWindowOverTheWholeScreenInFrontIsFullScreen) {
  HWND ordinary = Open(L"ordinary", true);
  SetForegroundWindow(ordinary);
  EXPECT_FALSE(desktop.FullScreenInFront());
  HWND film = CreateWindowExW(0, class_name_.c_str(), L"film", WS_POPUP, 0, 0,
                              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  windows_.push_back(film);
  ShowWindow(film, SW_SHOW);
  SetForegroundWindow(film);
  EXPECT_TRUE(CoversItsMonitor(film));
  EXPECT_TRUE(desktop.FullScreenInFront());
  EXPECT_FALSE(CoversItsMonitor(ordinary));
  EXPECT_FALSE(CoversItsMonitor(GetDesktopWindow()));
  ShowWindow(film, SW_HIDE);
  EXPECT_FALSE(CoversItsMonitor(film));  // hidden, it covers nothing
}

// What the window manager says of a window's style, owner and cloak, as the hiding's table of
// kinds reads it. Wine knows no cloaking: its answer to the query fails, which is "not cloaked".
TEST_F(DesktopTest, FactsAreTheStyleTheOwnerAndTheCloak) {
  HWND plain = Open(L"plain", true);
  HWND tool = Open(L"tool", true);
  SetWindowLongPtrW(tool, GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_APPWINDOW);
  HWND owned = CreateWindowExW(0, class_name_.c_str(), L"owned", WS_POPUP | WS_VISIBLE, 0, 0, 50,
                               50, plain, nullptr, GetModuleHandleW(nullptr), nullptr);
  windows_.insert(windows_.begin(), owned);

  EXPECT_EQ(desktop.Facts(FromHwnd(plain)), WindowFacts{});
  const WindowFacts tool_facts = desktop.Facts(FromHwnd(tool));
  EXPECT_TRUE(tool_facts.tool_window && tool_facts.app_window);
  EXPECT_EQ(desktop.Facts(FromHwnd(owned)).owner_window, FromHwnd(plain));
  EXPECT_NE(SystemProcAddress(L"dwmapi.dll", "DwmGetWindowAttribute"), nullptr);
  for (HWND window : {plain, tool, owned, GetDesktopWindow()}) EXPECT_FALSE(IsCloaked(window));
  EXPECT_EQ(desktop.Facts(0), WindowFacts{});
  EXPECT_EQ(desktop.ProgramFile(FromHwnd(plain)), "win32_tests.exe");
  EXPECT_EQ(desktop.ProgramFile(0), "");
  EXPECT_FALSE(desktop.HigherRights(FromHwnd(plain)));
}

// A window on a thread of its own, as another program's window is: what is asked of it happens
// when that thread gets to it. It may show itself again whenever it is hidden, or stop
// answering until it is let go.
class OtherThreadWindow {
 public:
  OtherThreadWindow(const std::wstring& class_name, bool shows_again)
      : ready_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        go_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    thread_ = std::thread([this, class_name, shows_again] {
      hwnd = CreateWindowExW(0, class_name.c_str(), L"other", WS_OVERLAPPEDWINDOW, 30, 30, 200, 100,
                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
      if (shows_again) SetPropW(hwnd, kShowsAgain, reinterpret_cast<HANDLE>(1));
      ShowWindow(hwnd, SW_SHOWNA);
      thread_id_ = GetCurrentThreadId();
      SetEvent(ready_);
      MSG message;
      while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.hwnd == nullptr && message.message == kStop) {
          SetEvent(ready_);
          WaitForSingleObject(go_, INFINITE);
          continue;
        }
        DispatchMessageW(&message);
      }
      DestroyWindow(hwnd);
    });
    WaitForSingleObject(ready_, 5000);
  }
  ~OtherThreadWindow() {
    SetEvent(go_);
    PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
    thread_.join();
    CloseHandle(ready_);
    CloseHandle(go_);
  }
  // The thread stops answering, until Go().
  void Stop() {
    ResetEvent(ready_);
    ResetEvent(go_);
    PostThreadMessageW(thread_id_, kStop, 0, 0);
    WaitForSingleObject(ready_, 5000);
  }
  void Go() { SetEvent(go_); }

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_WINDOWPOSCHANGED && GetPropW(hwnd, kShowsAgain) != nullptr &&
        (reinterpret_cast<const WINDOWPOS*>(lparam)->flags & SWP_HIDEWINDOW) != 0) {
      PostMessageW(hwnd, WM_APP, 0, 0);
    }
    if (message == WM_APP) ShowWindow(hwnd, SW_SHOWNA);
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }

  HWND hwnd = nullptr;

 private:
  static constexpr UINT kStop = WM_APP + 1;
  static constexpr wchar_t kShowsAgain[] = L"TavikShowsAgain";
  HANDLE ready_;
  HANDLE go_;
  DWORD thread_id_ = 0;
  std::thread thread_;
};

bool WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 250; ++i) {
    if (done()) return true;
    Sleep(20);
  }
  return done();
}

// Another program's window is hidden and shown without waiting for it; Settle says when it has
// carried the change out: at once for one that answers (also one that shows its window again at
// once, which is then on screen), not for one that does not answer, whose change comes when it
// does.
TEST_F(DesktopTest, SettleWaitsUntilAnotherProgramHasCarriedOutTheChange) {
  const std::wstring other_class = class_name_ + L"其他";
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &OtherThreadWindow::Procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = other_class.c_str();
  ASSERT_NE(RegisterClassExW(&wc), 0);
  {
    OtherThreadWindow obeys(other_class, false);
    const WindowHandle window = FromHwnd(obeys.hwnd);
    desktop.Hide(window);
    EXPECT_TRUE(desktop.Settle(window));
    EXPECT_FALSE(desktop.IsVisible(window));
    desktop.Show(window);
    EXPECT_TRUE(desktop.Settle(window));
    EXPECT_TRUE(desktop.IsVisible(window));

    OtherThreadWindow shows_again(other_class, true);
    desktop.Hide(FromHwnd(shows_again.hwnd));
    EXPECT_TRUE(desktop.Settle(FromHwnd(shows_again.hwnd)));
    EXPECT_TRUE(desktop.IsVisible(FromHwnd(shows_again.hwnd)));

    obeys.Stop();
    desktop.Hide(window);
    EXPECT_FALSE(desktop.Settle(window));
    EXPECT_TRUE(desktop.IsVisible(window));
    obeys.Go();
    EXPECT_TRUE(WaitFor([&] { return !desktop.IsVisible(window); }));
    EXPECT_FALSE(desktop.HigherRights(window));
  }
  UnregisterClassW(other_class.c_str(), GetModuleHandleW(nullptr));
}

// Shown without activation, each window comes up on top of the others; Stack puts windows in
// the order given.
TEST_F(DesktopTest, ShowLeavesTheForegroundAndStackOrdersTheWindows) {
  HWND front = Open(L"front", true);
  HWND a = Open(L"a", false);
  HWND b = Open(L"b", false);
  HWND c = Open(L"c", false);
  SetForegroundWindow(front);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == front; }));
  for (HWND window : {c, b, a}) desktop.Show(FromHwnd(window));
  EXPECT_EQ(GetForegroundWindow(), front);
  const auto order = [&] {
    std::vector<HWND> seen;
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      if (w == a || w == b || w == c) seen.push_back(w);
    }
    return seen;
  };
  EXPECT_EQ(order(), (std::vector<HWND>{a, b, c}));
  desktop.Stack({FromHwnd(c), FromHwnd(a), FromHwnd(b)});
  EXPECT_EQ(order(), (std::vector<HWND>{c, a, b}));
  EXPECT_EQ(GetForegroundWindow(), front);
}

TEST_F(DesktopTest, HideByClassAndRestoreOnTheRealDesktop) {
  HWND first = Open(L"one", true);
  HWND second = Open(L"two", true);
  HWND invisible = Open(L"three", false);
  class NoPresence : public ProgramPresence {
    void MinimiseProgram() override {}
    void ProgramBack() override {}
    void MainWindowHidden() override {}
    void MainWindowBack() override {}
    bool ProgramHidden() const override { return false; }
  } presence;
  MessageBoxes dialogs;
  Options options;
  WindowHider hider(desktop, dialogs, presence, options);
  hider.ListBox2 = {Narrow(class_name_)};

  hider.HideWindows(3);
  EXPECT_EQ(hider.HiddenCount(), 2u);
  EXPECT_FALSE(IsWindowVisible(first));
  EXPECT_FALSE(IsWindowVisible(second));
  hider.RestoreWindows();
  EXPECT_TRUE(IsWindowVisible(first));
  EXPECT_TRUE(IsWindowVisible(second));
  EXPECT_FALSE(IsWindowVisible(invisible));
}

}  // namespace
}  // namespace tavik::win32
