// Hotkey entries as people use them: keys the capture fields take (Ctrl+PgDn, the Win key), a
// program with its arguments, its window brought back instead of a second copy, an open that
// fails said in one box, files dropped from Explorer onto the pages.
#include "scenario.h"

namespace scenario {
namespace {

constexpr BYTE kWinFlag = 0x10;  // the Win key in a capture field's value

class EntryScenario : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    CloseNotepads();
    shown_before_ = VisibleTopWindows();
    main_ = Start(program_);
    ASSERT_NE(main_, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Visible(main_); }));
    list_ = Control(main_, IDC_LISTVIEW1);
  }
  void TearDown() override {
    for (HWND box : program_ ? OpenMessageBoxes(program_->Pid()) : std::vector<HWND>{}) {
      if (!AnswerButton(box, IDCANCEL)) AnswerOk(box);
    }
    if (program_ && !program_->Exited()) CloseWithButton(*program_, main_);
    for (HWND hwnd : shown_before_) {
      if (IsWindow(hwnd) && !IsWindowVisible(hwnd)) ShowWindow(hwnd, SW_SHOWNA);
    }
    CloseNotepads();
  }

  // "添加" with a combination in the capture field and a target typed into the target box.
  void Add(BYTE vk, BYTE flags, const std::string& target, int rows_after) {
    SetHotkey(Control(main_, IDC_HOTKEY1), vk, flags);
    SetText(Control(main_, IDC_COMBOBOX1), target);
    Click(Control(main_, IDC_ADDBTN));
    ASSERT_TRUE(WaitUntil([&] { return ListCount(list_) == rows_after; }));
  }

  std::unique_ptr<Program> program_;
  HWND main_ = nullptr;
  HWND list_ = nullptr;
  std::vector<HWND> shown_before_;
};

// Ctrl+PgDn, set on the hide-all field, hides at a press and shows again at the next.
TEST_F(EntryScenario, CtrlPgDnOnTheHideAllFieldWorksAtAPress) {
  ASSERT_TRUE(ClickTab(Control(main_, IDC_PAGECONTROL), 2));
  SetHotkey(Control(main_, IDC_HIDEALLHOTKEY), VK_NEXT, HOTKEYF_CONTROL | HOTKEYF_EXT);
  Click(Control(main_, IDC_APPLYBTN));
  ASSERT_TRUE(WaitUntil([&] { return ListText(list_, 0, 0) == "Ctrl+PgDn"; }));
  EXPECT_FALSE(CombinationFree(MOD_CONTROL, VK_NEXT));
  EXPECT_TRUE(CombinationFree(MOD_CONTROL, VK_F1));
  HWND clock = FindTopWindow(program_->Pid(), "TClockForm");
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(clock); }));
  ASSERT_TRUE(BringToFront(main_));
  PressKeys({VK_CONTROL, VK_NEXT});
  EXPECT_TRUE(WaitUntil([&] { return !Visible(main_) && !Visible(clock); }));
  ASSERT_TRUE(WaitStill());
  PressKeys({VK_CONTROL, VK_NEXT});
  EXPECT_TRUE(WaitUntil([&] { return Visible(clock); }));
}

// The Win key, pressed with Ctrl and K in the capture field, is taken with them; the entry holds
// Ctrl+Win+K, registered with MOD_WIN, and the combination pressed starts its target.
TEST_F(EntryScenario, AWinCombinationTakenByTheCaptureFieldIsRegisteredAndFires) {
  HWND field = Control(main_, IDC_HOTKEY1);
  ASSERT_TRUE(BringToFront(main_));
  PostMessageW(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  PostMessageW(field, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
  ASSERT_TRUE(WaitUntil([&] { return FocusedWindow(main_) == field; }));
  PressKeys({VK_LWIN, VK_CONTROL, 'K'});
  ASSERT_TRUE(
      WaitUntil([&] { return Hotkey(field) == MAKEWORD('K', HOTKEYF_CONTROL | kWinFlag); }));
  SaveScreenshot(main_, "win-key-field");

  SetText(Control(main_, IDC_COMBOBOX1), "记事本");
  Click(Control(main_, IDC_ADDBTN));
  ASSERT_TRUE(WaitUntil([&] { return ListText(list_, 4, 0) == "Ctrl+Win+K"; }));
  EXPECT_FALSE(CombinationFree(MOD_CONTROL | MOD_WIN, 'K'));
  EXPECT_TRUE(CombinationFree(MOD_CONTROL, 'N'));
  PressKeys({VK_LWIN, VK_CONTROL, 'K'});
  EXPECT_TRUE(WaitUntil([] { return !NotepadWindows().empty(); }, 10000));
}

// A program with its arguments, as pasted from a shortcut, opens its file. With
// "已运行时切换到它的窗口" (set in the "属性" dialog from the list's context menu, confirmed with
// Enter) a second press brings the first Notepad to the front instead of a second one, and a
// third minimises it.
TEST_F(EntryScenario, AProgramWithArgumentsOpensItsFileAndLaterPressesSwitchToIt) {
  const std::string file = folder_ + "\\说明 1.txt";
  WriteFile(file, "x\r\n");
  const std::string target = '"' + SystemFolderAsCurrent() + "notepad.exe\" \"" + file + '"';
  Add(VK_F9, HOTKEYF_CONTROL, target, 7);

  ListSelect(list_, 6);
  PostMessageW(Control(main_, IDC_TABSHEET1), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list_), -1);
  HWND menu = WaitPopupMenu(program_->Pid());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(PopupMenuItems(menu), std::vector<std::string>{"属性(&R)"});
  PopupMenuKey(menu, 'R');
  HWND dialog = WaitMessageBox(program_->Pid());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(WindowTitle(dialog), "属性");
  EXPECT_EQ(Text(GetDlgItem(dialog, IDC_PROP_TARGET)), "路径：" + target);
  EXPECT_FALSE(Checked(GetDlgItem(dialog, IDC_PROP_SWITCH)));
  Click(GetDlgItem(dialog, IDC_PROP_SWITCH));
  ASSERT_TRUE(WaitUntil([&] { return Checked(GetDlgItem(dialog, IDC_PROP_SWITCH)); }));
  ASSERT_TRUE(BringToFront(dialog));
  PressKeys({VK_RETURN});
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
  EXPECT_TRUE(WaitUntil([&] {
    return FileExists(DataFile("Settings.ini")) &&
           ReadFileBytes(DataFile("Settings.ini")).find("\tswitch\r\n") != std::string::npos;
  }));

  PressKeys({VK_CONTROL, VK_F9});
  ASSERT_TRUE(WaitUntil(
      [] {
        const std::vector<HWND> pads = NotepadWindows();
        return pads.size() == 1 && WindowTitle(pads[0]).find("说明 1") != std::string::npos;
      },
      10000));
  HWND pad = NotepadWindows()[0];
  ASSERT_TRUE(BringToFront(main_));
  PressKeys({VK_CONTROL, VK_F9});
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == pad; }));
  ASSERT_TRUE(WaitStill());
  EXPECT_EQ(NotepadWindows().size(), 1u);
  PressKeys({VK_CONTROL, VK_F9});
  EXPECT_TRUE(WaitUntil([&] { return IsIconic(pad) != FALSE; }));
  EXPECT_EQ(NotepadWindows().size(), 1u);
}

// A program that is not there: one box of the program's names it and gives the system's
// reason; the shell's own box never shows.
TEST_F(EntryScenario, ATargetThatCannotBeOpenedIsSaidInOneBox) {
  Add(VK_F8, HOTKEYF_CONTROL, "\"C:\\无此 目录\\app.exe\" --profile work", 7);
  PressKeys({VK_CONTROL, VK_F8});
  HWND box = WaitMessageBox(program_->Pid(), 10000);
  ASSERT_NE(box, nullptr);
  const std::string text = MessageBoxText(box);
  const std::string opening = "无法打开“C:\\无此 目录\\app.exe”：";
  EXPECT_TRUE(text.starts_with(opening)) << text;
  EXPECT_GT(text.size(), opening.size()) << "no reason";
  EXPECT_EQ(OpenMessageBoxes(program_->Pid()).size(), 1u);
  ASSERT_TRUE(AnswerOk(box));
}

// Explorer drops files onto the windows that accept them: onto the hotkey page the target box
// takes the path (a shortcut's own), onto the favourites list each item becomes a row named by
// the alias rule, onto the reminder page's program box the box takes it, and nowhere else on
// that page.
TEST_F(EntryScenario, FilesDroppedOntoThePagesFillTheirBoxesAndAddFavourites) {
  const std::string picture = folder_ + "\\春天.jpg";
  const std::string shortcut = folder_ + "\\记事本.lnk";
  const std::string tools = folder_ + "\\工具";
  WriteFile(picture, "JFIF");
  WriteFile(shortcut, "L");
  ASSERT_TRUE(CreateDirectoryW(Widen(tools).c_str(), nullptr));

  ASSERT_TRUE(DropFiles(list_, {20, 40}, {shortcut}));
  EXPECT_TRUE(WaitUntil([&] { return Text(Control(main_, IDC_COMBOBOX1)) == shortcut; }));

  HWND tab = Control(main_, IDC_PAGECONTROL);
  ASSERT_TRUE(ClickTab(tab, 1));
  HWND favourites = Control(main_, IDC_LISTVIEW2);
  ASSERT_TRUE(DropFiles(favourites, {20, 40}, {picture, tools, shortcut}));
  ASSERT_TRUE(WaitUntil([&] { return ListCount(favourites) == 3; }));
  EXPECT_EQ(ListRows(favourites, 2),
            (Rows{{"春天.jpg", picture}, {"工具", tools}, {"记事本.lnk", shortcut}}));

  ASSERT_TRUE(ClickTab(tab, 3));
  EXPECT_FALSE(DropFiles(Control(main_, IDC_MSGEDIT), {5, 5}, {picture}));
  ASSERT_TRUE(DropFiles(Control(main_, IDC_EXEEDIT), {5, 5}, {shortcut}));
  EXPECT_TRUE(WaitUntil([&] { return Text(Control(main_, IDC_EXEEDIT)) == shortcut; }));
  EXPECT_EQ(Text(Control(main_, IDC_MSGEDIT)), "");
}

}  // namespace
}  // namespace scenario
