#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "adapters.h"
#include "desktop_adapter.h"
#include "hiding/window_hider.h"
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
                              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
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
