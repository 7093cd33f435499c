#include "hotkeys/dispatch.h"

#include <gtest/gtest.h>

#include <set>

#include "base/std_files.h"
#include "fake_desktop.h"
#include "fakes.h"
#include "hotkeys/hotkey_table.h"
#include "hotkeys/window_switch.h"

namespace tavik {
namespace {

using testing::FakeFolders;
using testing::FakeShell;
using testing::FakeWindow;
using Opened = std::vector<std::pair<std::string, std::string>>;

// Holds what each mode hid until a restore, which shows everything.
class RecordingHiding : public HideActions {
 public:
  void HideWindows(int mode) override {
    calls.push_back("hide " + std::to_string(mode));
    held.insert(mode);
  }
  void RestoreWindows() override {
    calls.push_back("restore");
    held.clear();
  }
  bool Holds(int mode) const override { return held.contains(mode); }
  std::vector<std::string> calls;
  std::set<int> held;
};

class DispatchTest : public ::testing::Test {
 protected:
  // Adds an entry and registers it as the start does; the identifier a press of it carries.
  int Add(const std::string& keys, const std::string& target) {
    list.AddRow({keys, target}, true);
    table.Register(list.rows.size() - 1);
    return table.HotKeyId(list.rows.size() - 1);
  }

  ReportList list{2};
  testing::FakeAtoms atoms;
  testing::FakeRegistrar registrar;
  HotkeyTable table{list, atoms, registrar};
  FakeShell shell;
  FakeFolders folders;
  FakeWindow window;
  RecordingHiding hiding;
  testing::FakeDesktop desktop;
  StdFileSystem files;
  HotkeyDispatch dispatch{list, table, {shell, folders, window, hiding, desktop, files}};
};

// The message's identifier names the entry: texts written by hand in any order of modifiers run,
// and are shown as they were written; an entry that holds no registration never runs.
TEST_F(DispatchTest, APressRunsTheEntryItsRegistrationNames) {
  const int by_hand = Add("Alt+Ctrl+X", "http://example.com/");
  const int notepad = Add("Ctrl+N", "记事本");
  Add("Ctrl+N", "D:\\照片");  // the same combination: refused, it holds nothing
  const int panel = Add("Ctrl+F7", "控制面板");
  const int win = Add("Ctrl+Alt+Win+K", "D:\\工具\\k.exe");
  ASSERT_EQ(registrar.Holder(kModControl | kModAlt, 'X'), by_hand);
  ASSERT_EQ(registrar.Holder(kModControl | kModAlt | kModWin, 'K'), win);

  dispatch.WMHotKey(by_hand);
  EXPECT_EQ(shell.opened, (Opened{{"http://example.com/", ""}}));
  EXPECT_EQ(list.rows[0].cells[0], "Alt+Ctrl+X");
  shell.opened.clear();
  dispatch.WMHotKey(notepad);
  EXPECT_EQ(shell.opened, (Opened{{"C:\\WINDOWS\\system32\\notepad.exe", ""}}));
  shell.opened.clear();
  dispatch.WMHotKey(panel);
  EXPECT_EQ(shell.opened,
            (Opened{{"C:\\WINDOWS\\system32\\rundll32.exe", "shell32.dll,Control_RunDLL "}}));
  shell.opened.clear();
  dispatch.WMHotKey(win);
  EXPECT_EQ(shell.opened, (Opened{{"D:\\工具\\k.exe", ""}}));

  // Unticked, deleted, or an identifier of no entry: nothing runs.
  shell.opened.clear();
  table.UnregisterEntryHotKey(1);
  dispatch.WMHotKey(notepad);
  table.DeleteEntry(0);
  dispatch.WMHotKey(by_hand);
  dispatch.WMHotKey(-1);  // IDHOT_SNAPWINDOW, one of the system's own
  EXPECT_TRUE(shell.opened.empty());
}

// Windows' own programs start by their full paths, never by a bare name that the search would
// first look up beside the program and in the current folder.
TEST_F(DispatchTest, BuiltInProgramsStartFromTheSystemsFolders) {
  const char* const programs[] = {"资源管理器", "记事本", "注册表", "计算器", "控制面板"};
  struct Case {
    std::string system_folder, windows_folder;
    Opened opened;
  };
  const Case cases[] = {
      {"C:\\WINDOWS\\system32",
       "C:\\WINDOWS",
       {{"C:\\WINDOWS\\explorer.exe", ""},
        {"C:\\WINDOWS\\system32\\notepad.exe", ""},
        {"C:\\WINDOWS\\regedit.exe", ""},
        {"C:\\WINDOWS\\system32\\calc.exe", ""},
        {"C:\\WINDOWS\\system32\\rundll32.exe", "shell32.dll,Control_RunDLL "}}},
      // A folder that ends in a backslash (as a drive's root does) gets no second one.
      {"D:\\系统 32\\",
       "D:\\",
       {{"D:\\explorer.exe", ""},
        {"D:\\系统 32\\notepad.exe", ""},
        {"D:\\regedit.exe", ""},
        {"D:\\系统 32\\calc.exe", ""},
        {"D:\\系统 32\\rundll32.exe", "shell32.dll,Control_RunDLL "}}},
      // Folders the system does not tell: nothing starts, not even a bare name.
      {"", "", {}},
      {"C:\\WINDOWS\\system32",
       "",
       {{"C:\\WINDOWS\\system32\\notepad.exe", ""},
        {"C:\\WINDOWS\\system32\\calc.exe", ""},
        {"C:\\WINDOWS\\system32\\rundll32.exe", "shell32.dll,Control_RunDLL "}}},
  };
  for (const Case& c : cases) {
    folders.system_folder = c.system_folder;
    folders.windows_folder = c.windows_folder;
    shell.opened.clear();
    for (const char* target : programs) dispatch.RunTarget(target);
    EXPECT_EQ(shell.opened, c.opened) << c.system_folder << " | " << c.windows_folder;
  }
  // Their files are paths of their own: not split at a blank.
  for (const OpenRequest& request : shell.requests) EXPECT_FALSE(request.split) << request.file;
  dispatch.RunTarget("本程序快捷键");
  EXPECT_EQ(window.main_shown, 1);
}

// A press restores while the table holds what its mode hid; a restore through any action
// empties the table, so the next press of every action hides again.
TEST_F(DispatchTest, EachHideActionRestoresWhileWhatItHidIsHeld) {
  const int all = Add("Ctrl+F1", "隐藏所有窗口");
  const int active = Add("Ctrl+F2", "隐藏活动窗口");
  dispatch.WMHotKey(all);
  dispatch.WMHotKey(active);
  EXPECT_TRUE(dispatch.AllHidden() && dispatch.ActiveHidden());
  dispatch.WMHotKey(all);
  dispatch.WMHotKey(active);
  EXPECT_EQ(hiding.calls, (std::vector<std::string>{"hide 0", "hide 1", "restore", "hide 1"}));
  EXPECT_FALSE(dispatch.AllHidden());
  dispatch.RunTarget("隐藏指定标题窗口");
  dispatch.RunTarget("隐藏指定类型窗口");
  EXPECT_EQ(hiding.calls.back(), "hide 3");
  EXPECT_TRUE(dispatch.TitleHidden() && dispatch.ClassHidden());
}

// A target that deletes its own entry while it runs (a box's nested loop) runs as it was.
TEST_F(DispatchTest, AnEntryDeletedWhileItsTargetRunsRunsAsItWas) {
  Add("Ctrl+F8", "C:\\0 a.txt");
  const int id = Add("Ctrl+F9", "C:\\1 b.txt");
  list.rows[1].launch.show = WindowShow::kMaximised;
  shell.on_open = [&] { list.rows.clear(); };
  dispatch.WMHotKey(id);
  ASSERT_EQ(shell.requests.size(), 1u);
  EXPECT_EQ(shell.requests[0].file, "C:\\1 b.txt");
  EXPECT_EQ(shell.requests[0].show, WindowShow::kMaximised);
}

// An entry's choices go with what it opens; a target as the user wrote it is split when it is
// opened; the program's own actions take no choices.
TEST_F(DispatchTest, TheEntrysChoicesGoWithWhatItOpens) {
  const LaunchOptions admin_minimised{false, WindowShow::kMinimised, true};
  dispatch.RunTarget("\"C:\\Program Files\\App\\app.exe\" --profile work", admin_minimised);
  dispatch.RunTarget("注册表", admin_minimised);
  dispatch.RunTarget("D:\\文档\\说明.txt");
  ASSERT_EQ(shell.requests.size(), 3u);
  EXPECT_EQ(shell.requests[0].file, "\"C:\\Program Files\\App\\app.exe\" --profile work");
  EXPECT_TRUE(shell.requests[0].split);
  EXPECT_TRUE(shell.requests[0].as_admin);
  EXPECT_EQ(shell.requests[0].show, WindowShow::kMinimised);
  EXPECT_EQ(shell.requests[1].file, "C:\\WINDOWS\\regedit.exe");
  EXPECT_TRUE(shell.requests[1].as_admin);
  EXPECT_EQ(shell.requests[1].show, WindowShow::kMinimised);
  EXPECT_FALSE(shell.requests[2].as_admin);
  EXPECT_EQ(shell.requests[2].show, WindowShow::kNormal);

  dispatch.RunTarget("隐藏所有窗口", {true, WindowShow::kMaximised, true});
  EXPECT_EQ(hiding.calls, std::vector<std::string>{"hide 0"});
  EXPECT_EQ(shell.requests.size(), 3u);
}

// "已运行时切换到它的窗口" chooses from the desktop's windows: none of the program's, it starts;
// one behind another program's, it comes to the front (restored when minimised); in front, it is
// minimised. Windows of other programs, tool windows and owned windows do not count.
TEST(ChooseSwitch, StartsActivatesOrMinimisesByTheDesktopsWindows) {
  const std::string notepad = "C:\\Windows\\System32\\notepad.exe";
  testing::FakeDesktop desktop;
  EXPECT_EQ(ChooseSwitch(desktop, notepad), SwitchChoice{});

  desktop.SetFacts(desktop.OpenProgram(notepad, "ToolPalette"), {.tool_window = true});
  desktop.OpenProgram(notepad, "Hidden", false);
  desktop.OpenProgram("C:\\Windows\\System32\\notepad.exe.bak");
  const WindowHandle other = desktop.OpenProgram("C:\\Windows\\explorer.exe");
  desktop.SetFacts(desktop.OpenProgram(notepad, "#32770"), {.owner_window = other});
  desktop.Activate(other);
  EXPECT_EQ(ChooseSwitch(desktop, notepad), SwitchChoice{});

  const WindowHandle lower = desktop.Open("Notepad", "b.txt - 记事本");
  desktop.SetProgramPath(lower, notepad);
  const WindowHandle upper = desktop.OpenProgram("c:/windows/system32/NOTEPAD.EXE", "Notepad");
  EXPECT_EQ(ChooseSwitch(desktop, notepad), (SwitchChoice{SwitchStep::kActivate, upper}));
  desktop.Activate(upper);
  EXPECT_EQ(ChooseSwitch(desktop, notepad), (SwitchChoice{SwitchStep::kMinimise, upper}));
  desktop.SetMinimised(upper);
  EXPECT_EQ(ChooseSwitch(desktop, notepad), (SwitchChoice{SwitchStep::kActivate, upper}));
  EXPECT_EQ(ChooseSwitch(desktop, ""), SwitchChoice{});

  // The 32-bit program's Notepad runs from the system folder's WOW64 twin.
  desktop.SetProgramPath(upper, "C:\\Windows\\SysWOW64\\notepad.exe");
  EXPECT_EQ(ChooseSwitch(desktop, notepad), (SwitchChoice{SwitchStep::kActivate, upper}));
  EXPECT_EQ(ChooseSwitch(desktop, "C:\\Windows\\Sysnative\\notepad.exe"),
            (SwitchChoice{SwitchStep::kActivate, upper}));
}

TEST_F(DispatchTest, ASecondPressSwitchesToTheRunningProgramAndAThirdMinimisesIt) {
  const int id = Add("Ctrl+N", "记事本");
  list.rows[0].launch.switch_to = true;
  const std::string notepad = "C:\\WINDOWS\\system32\\notepad.exe";
  const WindowHandle mine = desktop.Open("TTavikHotKeyForm", "Tavik快键工具箱");
  desktop.Activate(mine);

  dispatch.WMHotKey(id);
  ASSERT_EQ(shell.opened, (Opened{{notepad, ""}}));
  const WindowHandle started = desktop.OpenProgram(notepad, "Notepad");
  desktop.Activate(mine);

  dispatch.WMHotKey(id);  // running, behind the main window: to the front, not a second copy
  EXPECT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(desktop.restored_calls, std::vector<WindowHandle>{started});
  EXPECT_EQ(desktop.Foreground(), started);
  dispatch.WMHotKey(id);  // in front: minimised
  EXPECT_EQ(desktop.minimised_calls, std::vector<WindowHandle>{started});
  EXPECT_NE(desktop.Foreground(), started);
  dispatch.WMHotKey(id);  // minimised: back
  EXPECT_EQ(desktop.restored_calls, (std::vector<WindowHandle>{started, started}));
  EXPECT_EQ(shell.opened.size(), 1u);
}

}  // namespace
}  // namespace tavik
