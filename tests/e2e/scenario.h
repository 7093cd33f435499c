// The fixture of the scenarios: each one copies TavikHotkey.exe into a fresh folder (with
// Chinese characters and a blank in its path), starts it there, and looks at what the user sees
// and what it leaves on disk, in the registry and in the atom table.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "control_ids.h"
#include "driver.h"

namespace scenario {

using namespace e2e;
using Rows = std::vector<std::vector<std::string>>;

inline constexpr char kTitle[] = "Tavik快键工具箱";
inline constexpr char kRunKey[] = "software\\microsoft\\windows\\currentversion\\run";
inline constexpr int kExitMs = 10000;
inline constexpr int kStartMs = 20000;  // the first start in a new Wine prefix takes a few seconds

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += Gbk(line) + "\r\n";
  return text;
}

inline const Rows kBuiltIn = {
    {"Ctrl+F1", "隐藏所有窗口"},     {"Ctrl+F2", "隐藏活动窗口"}, {"Ctrl+F3", "隐藏指定标题窗口"},
    {"Ctrl+F4", "隐藏指定类型窗口"}, {"Ctrl+N", "记事本"},        {"Ctrl+F5", "本程序快捷键"}};

// What a second copy says after "程序已经运行": the first copy holds every built-in hotkey.
inline constexpr char kBuiltInHeldElsewhere[] =
    "以下热键已被其他程序占用，本程序未能注册：Ctrl+F1、Ctrl+F2、Ctrl+F3、Ctrl+F4、Ctrl+N、Ctrl+"
    "F5\n"
    "那个程序释放它们之后，勾选相应的项即可注册。";

inline BOOL CALLBACK CollectNotepad(HWND hwnd, LPARAM list) {
  // Windows come and go during the walk: one that is gone has no class name and is skipped
  // (ClassName() would throw, and an exception must not cross EnumWindows).
  wchar_t name[16];
  if (GetClassNameW(hwnd, name, 16) > 0 && std::wstring_view(name) == L"Notepad" &&
      IsWindowVisible(hwnd)) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  }
  return TRUE;
}

// Top-level windows of Wine's Notepad, whichever process they belong to.
inline std::vector<HWND> NotepadWindows() {
  std::vector<HWND> found;
  EnumWindows(&CollectNotepad, reinterpret_cast<LPARAM>(&found));
  return found;
}

inline void CloseNotepads() {
  for (HWND hwnd : NotepadWindows()) PostMessageW(hwnd, WM_CLOSE, 0, 0);
  WaitUntil([] { return NotepadWindows().empty(); });
}

// The system folder as a process's current folder names it, with a closing backslash: the
// program's current folder, whatever folder it was started from.
inline std::string SystemFolderAsCurrent() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  return Narrow(std::wstring_view(folder, length)) + "\\";
}

// The ids of the controls that the Tab key visits from control `first` on, `count` of them
// (`first` included), as the dialog keys of `main` find them.
inline std::vector<int> TabOrder(HWND main, HWND first, int count) {
  std::vector<int> ids;
  for (HWND at = first; at != nullptr && static_cast<int>(ids.size()) < count;
       at = GetNextDlgTabItem(main, at, FALSE)) {
    ids.push_back(GetDlgCtrlID(at));
  }
  return ids;
}

// Saves a screenshot of the main window as NAME.bmp in $TAVIK_SCREENSHOTS, when that is set.
inline void SaveScreenshot(HWND main, const std::string& name) {
  const char* shots = std::getenv("TAVIK_SCREENSHOTS");
  if (shots == nullptr) return;
  SetForegroundWindow(main);
  RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_TRUE(SaveWindowBmp(main, Widen(ToWindowsPath(shots) + "\\" + name + ".bmp")));
}

// Touches the clock at rest on its green line, from below as a user does, and waits until it has
// slid down to hang from the top edge of the screen.
inline bool SlideClockDown(HWND clock) {
  RECT rest{};
  GetWindowRect(clock, &rest);
  SetCursorPos((rest.left + rest.right) / 2, 40);
  SetCursorPos((rest.left + rest.right) / 2, 0);
  return WaitUntil([&] {
    RECT now{};
    GetWindowRect(clock, &now);
    return now.top == 0;
  });
}

// The primary monitor's work area: the screen but for the taskbar.
inline RECT WorkArea() {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// Waits until the visible top-level windows keep their order for a while. Wine passes an
// activation on to the window's thread and to the X server, whose answer comes a little later
// and may move windows in z-order; a hide's walk down the z-order meanwhile might meet a window
// twice, and a window that comes to the front lets go of the keys a driver holds.
inline bool WaitStill() {
  std::vector<HWND> last;
  int steady = 0;
  return WaitUntil([&] {
    std::vector<HWND> now = VisibleTopWindows();
    steady = now == last ? steady + 1 : 0;
    last = std::move(now);
    return steady >= 10;
  });
}

// Brings the window to the front and waits until it stays there.
inline bool BringToFront(HWND hwnd) {
  return WaitUntil([&] {
    if (GetForegroundWindow() == hwnd) return WaitStill() && GetForegroundWindow() == hwnd;
    SetForegroundWindow(hwnd);
    return false;
  });
}

// Waits until the desktop has given the foreground to another process's window, as it does a
// moment after the program hid its last window (under Wine, the notification area's window): a
// menu that the program opens before then is closed by that change.
inline bool ForegroundLeft(DWORD pid) {
  return WaitUntil([pid] {
    HWND foreground = GetForegroundWindow();
    return foreground != nullptr && WindowPid(foreground) != pid;
  });
}

class Scenario : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = ToWindowsPath(E2E_WORK_DIR) + "\\" + info->test_suite_name() + "." + info->name() +
              "\\Tavik 工具";
    MakeEmptyFolder(folder_);
    ASSERT_TRUE(CopyFileW(Widen(ToWindowsPath(TAVIK_EXE)).c_str(), Widen(Exe()).c_str(), FALSE))
        << Exe();
    // What an earlier copy that was killed may have left: its atoms and the autorun values.
    DeleteProgramAtoms();
    RegDeleteValueIfAny(HKEY_LOCAL_MACHINE, kRunKey, "TavikHotkey");
    RegDeleteValueIfAny(HKEY_CURRENT_USER, kRunKey, "TavikHotkey");
  }

  // Makes `folder` anew, empty.
  static void MakeEmptyFolder(const std::string& folder) {
    const std::filesystem::path path(Widen(folder));
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    std::filesystem::create_directories(path);
  }

  std::string Exe() const { return folder_ + "\\TavikHotkey.exe"; }
  // What the autorun value holds: the quoted executable path, then " /load".
  std::string AutorunCommand() const {
    std::string command(1, '"');
    command.append(Exe()).append("\" /load");
    return command;
  }
  std::string Data() const { return folder_ + "\\data"; }
  std::string DataFile(const char* name) const { return Data() + "\\" + name; }

  // Starts a copy and waits for its main window.
  HWND Start(std::unique_ptr<Program>& program, const std::vector<std::string>& args = {}) {
    program = std::make_unique<Program>(Exe(), args, folder_);
    HWND main = program->WaitMainWindow(kTitle, kStartMs);
    EXPECT_NE(main, nullptr) << "the main window did not appear";
    return main;
  }

  HWND Control(HWND main, int id) {
    HWND hwnd = FindControl(main, id);
    EXPECT_NE(hwnd, nullptr) << "no control " << id;
    return hwnd;
  }

  // Ends the program the way a user does: the "关闭" button on the hide-keys page.
  void CloseWithButton(Program& program, HWND main) {
    ASSERT_TRUE(ClickTab(Control(main, IDC_PAGECONTROL), 2));
    Click(Control(main, IDC_BITBTN1));
    ASSERT_EQ(program.WaitExit(kExitMs), std::optional<DWORD>(0));
  }

  std::optional<std::string> RunValue(HKEY root) const {
    return RegReadString(root, kRunKey, "TavikHotkey");
  }

  std::string folder_;
};

}  // namespace scenario
