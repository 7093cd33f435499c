// Which windows the hide actions take on a desktop of today's Windows, what becomes of a window
// that does not hide, how the restore brings the windows back, and the tray menu's list of them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/hotkey_form.h"
#include "fake_ports.h"
#include "hiding/hidden_texts.h"
#include "hiding_scene.h"
#include "hotkeys/dispatch.h"

namespace tavik {
namespace {

using testing::FakeDesktop;
using testing::Handles;
using testing::HandlesOf;
using testing::Scene;
using Program = FakeDesktop::Program;

bool Held(const WindowHider& hider, WindowHandle window) {
  const Handles held = HandlesOf(hider.HiddenWindows());
  return std::find(held.begin(), held.end(), window) != held.end();
}

// Each kind of window against each mode and option. A row's window has a title with a drive
// path (the title list's ":\") and its class in the class list, so that modes 2 and 3 take it
// unless its kind forbids.
TEST(HidingRules, EachModeTakesWhatAPersonSeesAsAWindow) {
  enum Owner { kNone, kOrdinaryOwner, kTaskbarOwner, kHiddenOwner };
  struct Row {
    const char* what;
    const char* class_name;
    WindowFacts facts;
    Owner owner;
    // Taken by: hide all (defaults), hide all with the taskbar option, hide all with the desktop
    // option, hide active (the window in front), by title, by class.
    const char* taken;
  };
  const Row rows[] = {
      {"ordinary window", "Notepad", {}, kNone, "YYYYYY"},
      {"tool window with a taskbar button", "Palette", {true, true, 0, false}, kNone, "YYYYYY"},
      {"tool window (an input method's bar)",
       "SoftKBDClass",
       {.tool_window = true},
       kNone,
       "NNNYYY"},
      {"dialog of an ordinary window", "#32770", {}, kOrdinaryOwner, "YYYYYY"},
      {"palette of an ordinary window", "Palette", {.tool_window = true}, kOrdinaryOwner, "YYYYYY"},
      {"dialog of the taskbar", "#32770", {}, kTaskbarOwner, "NYNYYY"},
      {"dialog of a hidden window", "#32770", {}, kHiddenOwner, "YYYYYY"},
      {"tool window of a hidden window",
       "ToolClass",
       {.tool_window = true},
       kHiddenOwner,
       "NNNYYY"},
      {"menu", "#32768", {.tool_window = true}, kNone, "NNNNNN"},
      {"tooltip", "tooltips_class32", {.tool_window = true}, kNone, "NNNNNN"},
      {"drop-down list", "ComboLBox", {.tool_window = true}, kNone, "NNNNNN"},
      {"input method", "IME", {}, kNone, "NNNNNN"},
      {"input method's UI", "MSCTFIME UI", {}, kNone, "NNNNNN"},
      {"input method's candidates", "Microsoft.IME.CandidateWindow", {}, kNone, "NNNNNN"},
      {"cloaked window (another virtual desktop)", "Notepad", {.cloaked = true}, kNone, "NNNNNN"},
      {"cloaked store app",
       "ApplicationFrameWindow",
       {.app_window = true, .cloaked = true},
       kNone,
       "NNNNNN"},
      {"Start, search", "Windows.UI.Core.CoreWindow", {}, kNone, "NNNNNN"},
      {"taskbar", "Shell_TrayWnd", {}, kNone, "NYNNYY"},
      {"taskbar of a second monitor",
       "Shell_SecondaryTrayWnd",
       {.tool_window = true},
       kNone,
       "NYNNYY"},
      {"desktop", "Progman", {}, kNone, "NNYNYY"},
      {"WorkerW with the desktop icons", "WorkerW", {}, kNone, "NNYNYY"},
      {"WorkerW with the wallpaper", "WorkerW", {}, kNone, "NNYNYY"},
  };
  for (const Row& row : rows) {
    for (int column = 0; column < 6; ++column) {
      SCOPED_TRACE(std::string(row.what) + ", column " + std::to_string(column));
      Scene s;
      WindowHandle owner = 0;
      if (row.owner == kOrdinaryOwner) owner = s.desktop.Open("OwnerApp", "主程序");
      if (row.owner == kTaskbarOwner) owner = s.desktop.Open("Shell_TrayWnd");
      if (row.owner == kHiddenOwner) owner = s.desktop.Open("HiddenApp", "", false);
      const WindowHandle window = s.desktop.Open(row.class_name, "D:\\资料 - 窗口");
      if (std::string(row.what) == "WorkerW with the desktop icons") {
        s.desktop.OpenChild(window, "SHELLDLL_DefView");
      }
      WindowFacts facts = row.facts;
      facts.owner_window = owner;
      s.desktop.SetFacts(window, facts);
      s.hider.SetMainWindow(s.desktop.Open("TTavikHotKeyForm", "Tavik快键工具箱"));
      s.desktop.Activate(window);
      s.hider.ListBox2 = {row.class_name};
      s.options.ShellTrayCheckBox = column == 1;
      s.options.ProgCheckBox = column == 2;
      const int mode = column <= 2 ? 0 : column - 2;

      s.hider.HideWindows(mode);
      const bool taken = row.taken[column] == 'Y';
      EXPECT_EQ(Held(s.hider, window), taken);
      EXPECT_EQ(s.desktop.IsVisible(window), !taken);
    }
  }
}

// The program's own windows: hide all takes the clock (a tool window) and spares the main
// window; a box of the main window goes as the program goes ("全隐藏时隐藏本程序"); hide active
// takes either window when it is in front.
TEST(HidingRules, TheProgramsClockGoesWithHideAllTheMainWindowStays) {
  Scene s;
  s.OpenDesktop();
  const WindowHandle box = s.desktop.Open("#32770", "Tavik快键工具箱");
  s.desktop.SetFacts(box, {.owner_window = s.main});
  s.hider.HideWindows(0);
  EXPECT_TRUE(Held(s.hider, s.clock));
  EXPECT_FALSE(s.desktop.IsVisible(s.clock));
  EXPECT_FALSE(Held(s.hider, s.main));
  EXPECT_TRUE(Held(s.hider, box));
  s.hider.RestoreWindows();
  EXPECT_TRUE(s.desktop.IsVisible(box));
  s.options.AppHideCheckBox = false;  // the main window stays on screen, and its box with it
  s.hider.HideWindows(0);
  EXPECT_FALSE(Held(s.hider, box));
  s.hider.RestoreWindows();
  s.desktop.Activate(s.main);
  s.hider.HideWindows(1);
  EXPECT_TRUE(Held(s.hider, s.main));
  EXPECT_EQ(s.presence.main_hidden, 1);
}

// The notification area ("全隐藏时隐藏托盘区") is hide all's alone: the other actions do not
// reach it, whatever is in front or matches.
TEST(HidingRules, OnlyHideAllHidesTheNotificationArea) {
  for (int mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE(mode);
    Scene s;
    s.OpenDesktop();
    s.options.TrayHideCheckBox = true;
    s.hider.ListBox1 = {"记事本"};
    s.hider.ListBox2 = {"Notepad"};
    s.hider.HideWindows(mode);
    EXPECT_FALSE(s.desktop.IsVisible(s.editor));  // each mode hid something
    EXPECT_EQ(Held(s.hider, s.notify_area), mode == 0);
    EXPECT_EQ(s.desktop.IsVisible(s.notify_area), mode != 0);
  }
}

// A window that stays on screen is not remembered: one of a program that runs as administrator
// (Windows refuses the hide), one whose program shows it again at once. A window whose program
// does not answer hides when it does, and is remembered. One box names those that stayed, once
// in a run.
TEST(HidingRules, AWindowThatDidNotHideIsForgottenAndNamedOnce) {
  Scene s;
  const WindowHandle admin = s.desktop.Open("ConsoleWindowClass", "管理员: 命令提示符");
  const WindowHandle stubborn = s.desktop.Open("Stubborn", "");
  s.desktop.SetProgramFile(stubborn, "widget.exe");
  const WindowHandle hung = s.desktop.Open("HungApp", "不响应");
  const WindowHandle plain = s.desktop.Open("Notepad", "记事本");
  s.desktop.SetProgram(admin, Program::kHigherRights);
  s.desktop.SetProgram(stubborn, Program::kShowsAgain);
  s.desktop.SetProgram(hung, Program::kHung);
  testing::TempDir dir;
  const std::filesystem::path journal = dir.path() / "HiddenWindows.txt";
  s.KeepJournal(journal);

  s.hider.HideWindows(0);
  EXPECT_EQ(HandlesOf(s.hider.HiddenWindows()), (Handles{hung, plain}));
  EXPECT_EQ(Scene::JournalHandles(journal), (Handles{hung, plain}));
  EXPECT_EQ(s.hider.HiddenWindowCount(), 2u);
  EXPECT_EQ(s.dialogs.messages, std::vector<std::string>{StayedMessage(
                                    {{"管理员: 命令提示符", true}, {"widget.exe", false}})});
  EXPECT_NE(s.dialogs.messages[0].find("以管理员身份运行本程序"), std::string::npos);
  EXPECT_TRUE(s.desktop.IsVisible(admin));
  EXPECT_TRUE(s.desktop.IsVisible(stubborn));
  EXPECT_TRUE(s.desktop.IsVisible(hung));  // until its program answers
  s.desktop.Answer(hung);
  EXPECT_FALSE(s.desktop.IsVisible(hung));

  // The next hide that leaves them on screen says nothing more.
  s.hider.RestoreWindows();
  s.hider.ListBox1 = {"命令提示符"};
  s.hider.HideWindows(2);
  EXPECT_EQ(s.dialogs.messages.size(), 1u);
  EXPECT_FALSE(Held(s.hider, admin));
  EXPECT_FALSE(s.hider.Holds(2));
}

TEST(HidingRules, TheBoxNamesTheFirstTenAndSaysHowManyMore) {
  std::vector<StayedWindow> many;
  for (int i = 0; i < 12; ++i) many.push_back({"窗口" + std::to_string(i), false});
  const std::string text = StayedMessage(many);
  EXPECT_NE(text.find("“窗口9”"), std::string::npos);
  EXPECT_EQ(text.find("“窗口10”"), std::string::npos);
  EXPECT_NE(text.find("另有 2 个窗口"), std::string::npos);
  EXPECT_EQ(text.find("管理员"), std::string::npos);  // none of them is an administrator's
}

// Hidden from the top down, the windows come back bottom first without being activated, so that
// they stand as they stood; the window that was in front comes to the front last.
TEST(HidingRules, TheRestoreBringsTheWindowsBackInTheirOrder) {
  Scene s;
  s.OpenDesktop();
  const WindowHandle third = s.desktop.Open("Notepad", "三");
  s.desktop.Activate(s.browser);
  s.hider.HideWindows(0);
  s.desktop.Activate(s.main);  // the restore is pressed with another window in front
  s.hider.RestoreWindows();
  EXPECT_EQ(s.desktop.ZOrder({s.editor, s.browser, s.clock, third}),
            (Handles{s.browser, s.editor, s.clock, third}));
  EXPECT_EQ(s.desktop.Foreground(), s.browser);
  EXPECT_EQ(s.desktop.stacked.back(), (Handles{s.editor, s.browser, s.clock, third}));
}

// Passed over at the restore: a window that has closed, a handle that now names another window
// (another process, or another class), a window that is on screen again. A window whose program
// had not answered at the hide is shown whatever it shows now: its hide is still to come.
TEST(HidingRules, TheRestorePassesOverWindowsThatAreNoLongerTheOnesHidden) {
  Scene s;
  const WindowHandle gone = s.desktop.Open("Notepad", "一");
  const WindowHandle other_process = s.desktop.Open("Notepad", "二");
  const WindowHandle other_class = s.desktop.Open("Notepad", "三");
  const WindowHandle shown_again = s.desktop.Open("Notepad", "四");
  const WindowHandle hung = s.desktop.Open("Notepad", "五");
  const WindowHandle kept = s.desktop.Open("Notepad", "六");
  s.desktop.SetProgram(hung, Program::kHung);
  s.desktop.Activate(gone);
  s.hider.HideWindows(0);
  ASSERT_EQ(s.hider.HiddenWindowCount(), 6u);

  s.desktop.Close(gone);
  s.desktop.Close(other_process);
  s.desktop.OpenWithHandle(other_process, "Notepad", false, "200@9");
  s.desktop.Close(other_class);
  s.desktop.OpenWithHandle(other_class, "Other", false);
  s.desktop.Show(shown_again);
  s.desktop.shows.clear();
  s.hider.RestoreWindows();
  EXPECT_EQ(s.desktop.shows, (Handles{kept, hung}));
  EXPECT_FALSE(s.desktop.IsVisible(other_process));
  EXPECT_FALSE(s.desktop.IsVisible(other_class));
  s.desktop.Answer(hung);  // the hide, then the show
  EXPECT_TRUE(s.desktop.IsVisible(hung));
  EXPECT_EQ(s.hider.HiddenCount(), 0u);
  EXPECT_EQ(s.desktop.failed_calls, 0);  // nothing asked of a window that is gone
}

// The tray menu's list: the latest hide first, each hide's windows top first, each window once,
// named by its title (cut; an empty one by its program's file), as a menu item shows it.
TEST(HidingRules, TheMenuListsTheHiddenWindowsNewestFirst) {
  Scene s;
  const WindowHandle top = s.desktop.Open("Notepad", "C:\\a & b.txt - 记事本");
  const WindowHandle below = s.desktop.Open("Notepad", "");
  s.desktop.SetProgramFile(below, "notepad.exe");
  const WindowHandle twice = s.desktop.Open("CabinetWClass", "explorer - D:\\");
  const std::string long_title = "D:\\" + std::string(60, 'x');
  const WindowHandle long_one = s.desktop.Open("Edit", long_title);
  const WindowHandle active = s.desktop.Open("CalcFrame", "计算器\t标准");
  s.hider.HideWindows(2);  // `below` has no title: it stays
  s.desktop.Activate(below);
  s.hider.HideWindows(1);
  s.desktop.Activate(active);
  s.hider.HideWindows(1);

  const std::vector<HiddenItem> items = s.hider.HiddenItems();
  std::vector<std::pair<WindowHandle, std::string>> listed;
  for (const HiddenItem& item : items) listed.emplace_back(item.handle, item.text);
  const std::vector<std::pair<WindowHandle, std::string>> expected = {
      {active, "计算器 标准"},
      {below, "notepad.exe"},
      {top, "C:\\a && b.txt - 记事本"},
      {twice, "explorer - D:\\"},
      {long_one, long_title.substr(0, kLabelChars) + "…"},
  };
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(s.hider.HiddenCount(), 6u);  // `twice` takes two slots
  EXPECT_EQ(s.hider.HiddenWindowCount(), 5u);
}

// Choosing a window in the menu shows it alone and brings it to the front; the journal follows,
// and once the last window a mode took is back, that action's next press hides again.
TEST(HidingRules, OneWindowBackAtATime) {
  Scene s;
  s.OpenDesktop();
  testing::TempDir dir;
  const std::filesystem::path journal = dir.path() / "HiddenWindows.txt";
  s.KeepJournal(journal);
  ReportList list{2};
  testing::FakeShell shell;
  testing::FakeFolders folders;
  testing::FakeWindow window;
  HotkeyDispatch dispatch{list, shell, folders, window, s.hider};
  const WindowHandle calc = s.desktop.Open("CalcFrame", "计算器");
  s.hider.ListBox2 = {"IEFrame", "CalcFrame"};
  int changes = 0;
  s.hider.hidden_changed = [&] { ++changes; };

  dispatch.RunTarget("隐藏指定类型窗口");
  s.desktop.Activate(s.editor);
  dispatch.RunTarget("隐藏活动窗口");
  ASSERT_EQ(HandlesOf(s.hider.HiddenWindows()), (Handles{s.browser, calc, s.editor}));
  EXPECT_EQ(changes, 2);

  s.hider.ShowHiddenWindow(calc);
  EXPECT_TRUE(s.desktop.IsVisible(calc));
  EXPECT_EQ(s.desktop.Foreground(), calc);
  EXPECT_FALSE(s.desktop.IsVisible(s.browser));
  EXPECT_FALSE(s.desktop.IsVisible(s.editor));
  EXPECT_EQ(Scene::JournalHandles(journal), (Handles{s.browser, s.editor}));
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(dispatch.ClassHidden());

  s.hider.ShowHiddenWindow(calc);  // no longer held: nothing
  EXPECT_EQ(changes, 3);
  s.hider.ShowHiddenWindow(s.browser);
  EXPECT_FALSE(dispatch.ClassHidden());
  EXPECT_TRUE(dispatch.ActiveHidden());
  EXPECT_EQ(s.presence.back, 0);  // the program stays as it is

  s.hider.ShowHiddenWindow(s.editor);
  EXPECT_FALSE(std::filesystem::exists(journal));
  EXPECT_FALSE(dispatch.ActiveHidden());
  dispatch.RunTarget("隐藏活动窗口");  // hides again
  EXPECT_FALSE(s.desktop.IsVisible(s.editor));
}

// The tray icon's tip says how many windows are held hidden, each counted once.
TEST(HidingForm, TheTrayTipCountsTheHiddenWindows) {
  testing::TempDir dir;
  testing::FakePorts fake;
  TTavikHotKeyForm form(fake.ports());
  form.FormCreate(PathToUtf8(dir.path() / "TavikHotkey.exe"), {});
  const WindowHandle twice = fake.desktop.Open("CabinetWClass", "explorer - C:\\");
  fake.desktop.Open("Notepad", "D:\\a.txt");
  form.dispatch.RunTarget("隐藏指定标题窗口");
  EXPECT_EQ(fake.tray.tip, "Tavik快键 — 已隐藏 2 个窗口");
  form.hiding.ShowHiddenWindow(twice);
  EXPECT_EQ(fake.tray.tip, "Tavik快键 — 已隐藏 1 个窗口");
  form.dispatch.RunTarget("隐藏指定标题窗口");
  EXPECT_EQ(fake.tray.tip, "Tavik快键");
  EXPECT_EQ(TrayTipText(0), kTrayTip);
}

TEST(HidingTexts, WindowLabelAndMenuItemText) {
  EXPECT_EQ(WindowLabel("记事本", "notepad.exe"), "记事本");
  EXPECT_EQ(WindowLabel("", "notepad.exe"), "notepad.exe");
  EXPECT_EQ(WindowLabel("", ""), "（无标题）");
  const std::string forty(kLabelChars, 'x');
  EXPECT_EQ(WindowLabel(forty, ""), forty);
  EXPECT_EQ(WindowLabel(forty + "y", ""), forty + "…");
  const std::string chinese = std::string("标") + std::string(kLabelChars - 1, 'x') + "题目";
  EXPECT_EQ(WindowLabel(chinese, ""), std::string("标") + std::string(kLabelChars - 1, 'x') + "…");
  EXPECT_EQ(MenuItemText("A&B\tC &&"), "A&&B C &&&&");
}

}  // namespace
}  // namespace tavik
