#include "hotkeys/dispatch.h"

#include <gtest/gtest.h>

#include <set>

#include "fakes.h"
#include "hotkeys/hotkey_table.h"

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
  ReportList list{2};
  FakeShell shell;
  FakeFolders folders;
  FakeWindow window;
  RecordingHiding hiding;
  // Stays below the list and the fakes: members are built in the order they are declared, and this
  // one is handed all of those above.
  HotkeyDispatch dispatch{list, shell, folders, window, hiding};
};

TEST(ModifierText, FromTheMessagesAltCtrlAndShiftFlags) {
  // The text names Shift, then Ctrl, then Alt, whatever the order of the bits: 7 gives
  // Shift+Ctrl+Alt although Alt is bit 1.
  const std::pair<unsigned, const char*> cases[] = {
      {0, ""},          {1, "Alt"},        {2, "Ctrl"},           {3, "Ctrl+Alt"},  {4, "Shift"},
      {5, "Shift+Alt"}, {6, "Shift+Ctrl"}, {7, "Shift+Ctrl+Alt"}, {0x4002, "Ctrl"},  // MOD_NOREPEAT
      {8, ""},  // MOD_WIN alone
  };
  for (const auto& [flags, text] : cases) EXPECT_EQ(ModifierText(flags), text) << flags;
}

TEST_F(DispatchTest, EveryMatchingEntryRunsInListOrder) {
  list.AddRow({"Ctrl+N", "记事本"});
  list.AddRow({"Ctrl+Shift+F1", "C:\\never.txt"});  // order of its modifiers: never matches
  list.AddRow({"Shift+Ctrl+F1", "http://example.com/"});
  list.AddRow({"Ctrl+N", "D:\\照片"}, false);  // its check box does not matter
  list.AddRow({"Ctrl+F7", "控制面板"});
  list.AddRow({"Shift+Ctrl+Alt+Z", "计算器"});

  // Matches the first and the fourth row, so both targets open, in row order.
  dispatch.WMHotKey(kModControl, 'N');
  EXPECT_EQ(shell.opened, (Opened{{"C:\\WINDOWS\\system32\\notepad.exe", ""}, {"D:\\照片", ""}}));
  shell.opened.clear();
  // 0x70 is the key code of F1. The flags turn into the text Shift+Ctrl, so the row that starts
  // with Ctrl+Shift is passed over.
  dispatch.WMHotKey(kModShift | kModControl, 0x70);
  EXPECT_EQ(shell.opened, (Opened{{"http://example.com/", ""}}));
  // The fake shell only appends, so each press needs an empty log to be compared on its own.
  shell.opened.clear();
  dispatch.WMHotKey(kModControl, 0x76);
  EXPECT_EQ(shell.opened,
            (Opened{{"C:\\WINDOWS\\system32\\rundll32.exe", "shell32.dll,Control_RunDLL "}}));
  shell.opened.clear();
  dispatch.WMHotKey(kModShift | kModControl | kModAlt, 'Z');
  EXPECT_EQ(shell.opened, (Opened{{"C:\\WINDOWS\\system32\\calc.exe", ""}}));
  shell.opened.clear();
  // The key alone is not enough: two rows hold N, but with Ctrl.
  dispatch.WMHotKey(kModAlt, 'N');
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
  // Expected entries follow the order of the programs array. Explorer and regedit come from the
  // Windows folder, the other three from the system folder, so the last case loses just those two.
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
  dispatch.RunTarget("本程序快捷键");
  // One showing in all, so none of the built-in programs run above brought up the main window.
  EXPECT_EQ(window.main_shown, 1);
}

// A press restores while the table holds what its mode hid; a restore through any action
// empties the table, so the next press of every action hides again.
TEST_F(DispatchTest, EachHideActionRestoresWhileWhatItHidIsHeld) {
  list.AddRow({"Ctrl+F1", "隐藏所有窗口"});
  list.AddRow({"Ctrl+F2", "隐藏活动窗口"});
  dispatch.WMHotKey(kModControl, 0x70);
  dispatch.WMHotKey(kModControl, 0x71);
  EXPECT_TRUE(dispatch.AllHidden() && dispatch.ActiveHidden());
  dispatch.WMHotKey(kModControl, 0x70);
  dispatch.WMHotKey(kModControl, 0x71);
  EXPECT_EQ(hiding.calls, (std::vector<std::string>{"hide 0", "hide 1", "restore", "hide 1"}));
  EXPECT_FALSE(dispatch.AllHidden());
  dispatch.RunTarget("隐藏指定标题窗口");
  dispatch.RunTarget("隐藏指定类型窗口");
  EXPECT_EQ(hiding.calls.back(), "hide 3");
  EXPECT_TRUE(dispatch.TitleHidden() && dispatch.ClassHidden());

  // Two entries with one key and the hide-all target: hide, then restore at once.
  list.AddRow({"Ctrl+F1", "隐藏所有窗口"});
  hiding.calls.clear();
  dispatch.WMHotKey(kModControl, 0x70);
  EXPECT_EQ(hiding.calls, (std::vector<std::string>{"hide 0", "restore"}));
  EXPECT_FALSE(dispatch.AllHidden());
}

TEST_F(DispatchTest, ListChangedWhileATargetRunsIsWalkedAsItNowStands) {
  for (int i = 0; i < 3; ++i) list.AddRow({"Ctrl+F9", "C:\\" + std::to_string(i)});
  shell.on_open = [&] {
    // Erasing from an empty list would be undefined, hence the check.
    if (!list.rows.empty()) list.rows.erase(list.rows.begin());
  };
  dispatch.WMHotKey(kModControl, 0x78);
  // Opening C:\0 at index 0 erases that row, which moves C:\2 to index 1, where the walk goes
  // next. C:\1 is skipped, and after the second erase one row is left, so index 2 ends the walk.
  EXPECT_EQ(shell.opened, (Opened{{"C:\\0", ""}, {"C:\\2", ""}}));
}

}  // namespace
}  // namespace tavik
