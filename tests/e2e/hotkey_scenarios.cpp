// Global hotkeys: the hotkey page, the hide-keys and options pages' fields, and what a pressed
// combination does.
#include "scenario.h"

namespace scenario {
namespace {

class HotkeyScenario : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    main_ = Start(program_);
    ASSERT_NE(main_, nullptr);
    list_ = Control(main_, IDC_LISTVIEW1);
  }
  void TearDown() override {
    if (program_ && !program_->Exited()) CloseWithButton(*program_, main_);
    CloseNotepads();
  }

  // "添加" with a combination in the capture field and a target typed into the target box.
  void Add(BYTE vk, BYTE flags, const std::string& target) {
    SetHotkey(Control(main_, IDC_HOTKEY1), vk, flags);
    SetText(Control(main_, IDC_COMBOBOX1), target);
    Click(Control(main_, IDC_ADDBTN));
  }
  // Waits for the program's message box, checks its text and closes it.
  void ExpectMessage(const std::string& text) {
    HWND box = WaitMessageBox(program_->Pid());
    ASSERT_NE(box, nullptr) << "no message box; expected " << text;
    EXPECT_EQ(MessageBoxText(box), text);
    ASSERT_TRUE(AnswerOk(box));
  }

  std::unique_ptr<Program> program_;
  HWND main_ = nullptr;
  HWND list_ = nullptr;
};

// A notepad.exe in the program's folder, which is also the folder it was started from (a
// downloads folder), is not what Ctrl+N starts: the system's Notepad is.
TEST_F(Scenario, CtrlNOpensTheSystemsNotepadNotOneBesideTheProgram) {
  CloseNotepads();
  const std::string planted = folder_ + "\\notepad.exe";
  const std::string marker = planted + ".ran";
  ASSERT_TRUE(
      CopyFileW(Widen(ToWindowsPath(E2E_PLANTED_EXE)).c_str(), Widen(planted).c_str(), FALSE));
  {
    Program run(planted, {}, folder_);
    ASSERT_EQ(run.WaitExit(), std::optional<DWORD>(0));
    ASSERT_TRUE(FileExists(marker)) << "the planted program leaves no marker when it runs";
    ASSERT_TRUE(DeleteFileW(Widen(marker).c_str()));
  }

  std::unique_ptr<Program> program;
  HWND main = Start(program);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(program->CurrentFolder(), SystemFolderAsCurrent());
  // The start's windows have come to the front: none lets go of the keys as they go down.
  ASSERT_TRUE(BringToFront(main));
  PressKeys({VK_CONTROL, 'N'});
  EXPECT_TRUE(WaitUntil([] { return !NotepadWindows().empty(); }, 10000));
  EXPECT_FALSE(FileExists(marker)) << "Ctrl+N ran the notepad.exe beside the program";
  CloseWithButton(*program, main);
  CloseNotepads();
}

TEST_F(HotkeyScenario, CtrlF5BringsTheMinimisedMainWindowBack) {
  ShowWindow(main_, SW_MINIMIZE);
  ASSERT_TRUE(WaitUntil([&] { return IsIconic(main_) != FALSE; }));
  PressKeys({VK_CONTROL, VK_F5});
  EXPECT_TRUE(WaitUntil([&] { return !IsIconic(main_) && Visible(main_); }));
}

TEST_F(HotkeyScenario, AddedEntryIsRegisteredUntilDeletedAndSurvivesARestart) {
  const std::string target = "C:\\文档 夹\\说明.txt";
  Add(VK_F9, HOTKEYF_CONTROL, target);
  ASSERT_TRUE(WaitUntil([&] { return ListCount(list_) == 7; }));
  EXPECT_EQ(ListText(list_, 6, 0), "Ctrl+F9");
  EXPECT_EQ(ListText(list_, 6, 1), target);
  EXPECT_TRUE(ListChecked(list_, 6));
  EXPECT_FALSE(CombinationFree(MOD_CONTROL, VK_F9));

  // The list comes back after a restart, registered again.
  CloseWithButton(*program_, main_);
  EXPECT_TRUE(CombinationFree(MOD_CONTROL, VK_F9));
  main_ = Start(program_);
  ASSERT_NE(main_, nullptr);
  list_ = Control(main_, IDC_LISTVIEW1);
  Rows expected = kBuiltIn;
  expected.push_back({"Ctrl+F9", target});
  EXPECT_EQ(ListRows(list_, 2), expected);
  EXPECT_FALSE(CombinationFree(MOD_CONTROL, VK_F9));

  // "删除" with nothing selected, then with the new entry selected.
  Click(Control(main_, IDC_DELBTN));
  ExpectMessage("请先选择一项！");
  ListSelect(list_, 6);
  Click(Control(main_, IDC_DELBTN));
  ASSERT_TRUE(WaitUntil([&] { return ListCount(list_) == 6; }));
  EXPECT_TRUE(CombinationFree(MOD_CONTROL, VK_F9));
  EXPECT_FALSE(CombinationFree(MOD_CONTROL, 'N'));

  // The entry that moved up into the deleted one's place is not selected: a second click
  // asks for a choice instead of deleting it.
  ListSelect(list_, 2);
  Click(Control(main_, IDC_DELBTN));
  ASSERT_TRUE(WaitUntil([&] { return ListCount(list_) == 5; }));
  EXPECT_TRUE(ListSelected(list_).empty());
  Click(Control(main_, IDC_DELBTN));
  ExpectMessage("请先选择一项！");
  EXPECT_EQ(ListCount(list_), 5);
}

TEST_F(HotkeyScenario, AddReportsWhatItCannotDo) {
  Add(VK_F1, HOTKEYF_CONTROL, "记事本");
  ExpectMessage("注册热键失败,可能此快捷键已有,\n或缺少控制键[CTRL,ALT,SHIFT]!");
  EXPECT_EQ(ListRows(list_, 2), kBuiltIn);
  EXPECT_FALSE(CombinationFree(MOD_CONTROL, 'N'));
  SetText(Control(main_, IDC_COMBOBOX1), "");
  Click(Control(main_, IDC_ADDBTN));
  ExpectMessage("未添加文件或未设快捷键");
}

TEST_F(HotkeyScenario, DisableAllThenEnableAll) {
  HWND effect = Control(main_, IDC_EFFECTBTN);
  Click(effect);
  ASSERT_TRUE(WaitUntil([&] {
    for (int row = 0; row < 6; ++row) {
      if (ListChecked(list_, row)) return false;
    }
    return true;
  }));
  EXPECT_TRUE(CombinationFree(MOD_CONTROL, 'N'));
  EXPECT_TRUE(CombinationFree(MOD_CONTROL, VK_F1));

  Click(effect);
  ASSERT_TRUE(WaitUntil([&] { return ListChecked(list_, 0) && ListChecked(list_, 5); }));
  EXPECT_FALSE(CombinationFree(MOD_CONTROL, 'N'));

  // One check box off withdraws that entry alone.
  ListSetChecked(list_, 4, false);
  EXPECT_TRUE(WaitUntil([] { return CombinationFree(MOD_CONTROL, 'N'); }));
  EXPECT_FALSE(CombinationFree(MOD_CONTROL, VK_F5));
}

TEST_F(HotkeyScenario, HideKeysAndOptionsPagesShowAndSetTheActionsHotkeys) {
  HWND tab = Control(main_, IDC_PAGECONTROL);
  ASSERT_TRUE(ClickTab(tab, 2));
  EXPECT_EQ(Hotkey(Control(main_, IDC_HIDEALLHOTKEY)), MAKEWORD(VK_F1, HOTKEYF_CONTROL));
  EXPECT_EQ(Hotkey(Control(main_, IDC_HIDECLASSHOTKEY)), MAKEWORD(VK_F4, HOTKEYF_CONTROL));

  SetHotkey(Control(main_, IDC_HIDEACTIVEHOTKEY), 'H', HOTKEYF_CONTROL | HOTKEYF_ALT);
  Click(Control(main_, IDC_APPLYBTN));
  ASSERT_TRUE(WaitUntil([&] { return ListText(list_, 1, 0) == "Ctrl+Alt+H"; }));
  EXPECT_TRUE(CombinationFree(MOD_CONTROL, VK_F2));
  EXPECT_FALSE(CombinationFree(MOD_CONTROL | MOD_ALT, 'H'));

  ASSERT_TRUE(ClickTab(tab, 4));
  EXPECT_EQ(Hotkey(Control(main_, IDC_MYHOTKEY)), MAKEWORD(VK_F5, HOTKEYF_CONTROL));
  SetHotkey(Control(main_, IDC_MYHOTKEY), 'M', HOTKEYF_CONTROL | HOTKEYF_SHIFT);
  Click(Control(main_, IDC_SPEEDBUTTON4));
  ASSERT_TRUE(WaitUntil([&] { return ListText(list_, 5, 0) == "Shift+Ctrl+M"; }));
  EXPECT_FALSE(CombinationFree(MOD_CONTROL | MOD_SHIFT, 'M'));
}

TEST_F(HotkeyScenario, AddressPromptFillsTheTargetBox) {
  Click(Control(main_, IDC_HTTPBTN));
  HWND box = WaitMessageBox(program_->Pid());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(WindowTitle(box), "请输入一个网址");
  SetText(GetDlgItem(box, 202), "http://example.com/新闻");
  ASSERT_TRUE(AnswerOk(box));
  EXPECT_EQ(Text(Control(main_, IDC_COMBOBOX1)), "http://example.com/新闻");

  Click(Control(main_, IDC_HTTPBTN));
  box = WaitMessageBox(program_->Pid());
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(AnswerButton(box, IDCANCEL));
  EXPECT_EQ(Text(Control(main_, IDC_COMBOBOX1)), "http://");
}

// Another program holds Ctrl+F1 and Ctrl+Alt+H before the start: the hide-all entry shows
// unticked and one box names Ctrl+F1; "应用" of the hide-keys page with Ctrl+Alt+H names that in
// one box and shows the key in force again; once the other program has ended, ticking the entry
// registers it.
TEST_F(Scenario, AHotkeyHeldByAnotherProgramShowsUntickedAndOneBoxNamesIt) {
  auto holder = std::make_unique<Program>(
      E2E_WINDOW_MAKER_EXE, std::vector<std::string>{"@hotkey=2,112", "@hotkey=3,72"});
  ASSERT_TRUE(WaitUntil(
      [] {
        return !CombinationFree(MOD_CONTROL, VK_F1) && !CombinationFree(MOD_CONTROL | MOD_ALT, 'H');
      },
      kStartMs));
  auto program = std::make_unique<Program>(Exe(), std::vector<std::string>{}, folder_);
  HWND box = WaitMessageBox(program->Pid(), kStartMs);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box),
            "以下热键已被其他程序占用，本程序未能注册：Ctrl+F1\n"
            "那个程序释放它们之后，勾选相应的项即可注册。");
  ASSERT_TRUE(AnswerOk(box));
  HWND main = program->WaitMainWindow(kTitle, kStartMs);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(main); }));
  EXPECT_TRUE(OpenMessageBoxes(program->Pid()).empty()) << "one box, not one a key";
  HWND list = Control(main, IDC_LISTVIEW1);
  EXPECT_FALSE(ListChecked(list, 0));
  for (int row = 1; row < 6; ++row) EXPECT_TRUE(ListChecked(list, row)) << row;

  HWND tab = Control(main, IDC_PAGECONTROL);
  ASSERT_TRUE(ClickTab(tab, 2));
  HWND field = Control(main, IDC_HIDEALLHOTKEY);
  EXPECT_EQ(Hotkey(field), MAKEWORD(VK_F1, HOTKEYF_CONTROL));
  SetHotkey(field, 'H', HOTKEYF_CONTROL | HOTKEYF_ALT);
  Click(Control(main, IDC_APPLYBTN));
  box = WaitMessageBox(program->Pid());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), "以下热键已被其他程序占用，本程序未能注册：Ctrl+Alt+H");
  ASSERT_TRUE(AnswerOk(box));
  EXPECT_TRUE(WaitUntil([&] { return Hotkey(field) == MAKEWORD(VK_F1, HOTKEYF_CONTROL); }));
  EXPECT_EQ(ListText(list, 0, 0), "Ctrl+F1");

  holder->Kill();
  ASSERT_TRUE(WaitUntil([] { return CombinationFree(MOD_CONTROL, VK_F1); }));
  ASSERT_TRUE(ClickTab(tab, 0));
  ListSetChecked(list, 0, true);
  EXPECT_TRUE(WaitUntil([&] { return ListChecked(list, 0); }));
  EXPECT_FALSE(CombinationFree(MOD_CONTROL, VK_F1));
  EXPECT_TRUE(OpenMessageBoxes(program->Pid()).empty());
  CloseWithButton(*program, main);
}

}  // namespace
}  // namespace scenario
