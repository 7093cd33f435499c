// The program by keyboard alone: Tab visits every control in the Parts' order and each has a
// name for a screen reader; Ctrl+Tab turns the pages; the lists take Space, Delete and Enter.
#include "scenario.h"

namespace scenario {
namespace {

// The control that has the keyboard focus; a drop-down box for the edit field inside it.
int FocusedId(HWND main) {
  HWND focus = FocusedWindow(main);
  if (focus == nullptr) return 0;
  HWND parent = GetParent(focus);
  if (parent != nullptr && ClassName(parent) == "ComboBox") focus = parent;
  return GetDlgCtrlID(focus);
}

// Each page's controls in the order that Tab visits them.
const std::vector<std::vector<int>> kTabOrder = {
    {IDC_LISTVIEW1, IDC_COMBOBOX1, IDC_HOTKEY1, IDC_OPENFILEBTN1, IDC_HTTPBTN, IDC_ADDBTN,
     IDC_EFFECTBTN, IDC_DELBTN},
    {IDC_COMBOBOX2, IDC_NAMEEDIT, IDC_LISTVIEW2, IDC_OPENFILEBTN2, IDC_HTTPBTN1, IDC_SPEEDBUTTON1,
     IDC_SPEEDBUTTON2},
    {IDC_HIDEALLHOTKEY, IDC_HIDEACTIVEHOTKEY, IDC_HIDETITLEHOTKEY, IDC_TITLEEDIT, IDC_ADDTITLEBTN,
     IDC_DELTITLEBTN, IDC_LISTBOX1, IDC_HIDECLASSHOTKEY, IDC_COMBOBOX3, IDC_ADDCLASSBTN,
     IDC_DELCLASSBTN, IDC_LISTBOX2, IDC_APPLYBTN, IDC_BITBTN1},
    {IDC_LISTVIEW3, IDC_DATETIMEPICKER1, IDC_TIMECOMBOBOX, IDC_MSGEDIT, IDC_EXEEDIT, IDC_TCOMBOBOX,
     IDC_OPENEXEBTN, IDC_SPEEDBUTTON5, IDC_SPEEDBUTTON3},
    {IDC_AUTORUNCHECKBOX, IDC_TRAYHIDECHECKBOX, IDC_APPHIDECHECKBOX, IDC_PROGCHECKBOX,
     IDC_SHELLTRAYCHECKBOX, IDC_CLOCKCHECKBOX, IDC_MYHOTKEY, IDC_SPEEDBUTTON4, IDC_HOMEPAGELABEL,
     IDC_EMAILLABEL, IDC_DATAFOLDERLABEL, IDC_EXPORTBTN, IDC_IMPORTBTN, IDC_BITBTN2},
};

class KeyboardScenario : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    main_ = Start(program_);
    ASSERT_NE(main_, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Visible(main_); }));
  }
  void TearDown() override {
    if (program_ && !program_->Exited()) CloseWithButton(*program_, main_);
  }

  // Presses the keys and waits until the focus is on control `id`.
  bool KeysTo(std::initializer_list<WORD> keys, int id) {
    PressKeys(keys);
    return WaitUntil([&] { return FocusedId(main_) == id; });
  }

  std::unique_ptr<Program> program_;
  HWND main_ = nullptr;
};

TEST_F(KeyboardScenario, TabVisitsEveryControlInOrderAndEachHasAName) {
  HWND tab = Control(main_, IDC_PAGECONTROL);
  for (int page = 0; page < 5; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    ASSERT_TRUE(ClickTab(tab, page));
    const std::vector<int>& order = kTabOrder[static_cast<std::size_t>(page)];
    HWND first = Control(main_, order.front());
    // After the page's last control comes the page control itself, then the first one again.
    std::vector<int> expected = order;
    expected.push_back(IDC_PAGECONTROL);
    expected.push_back(order.front());
    EXPECT_EQ(TabOrder(main_, first, static_cast<int>(expected.size())), expected);
    for (const int id : order) {
      EXPECT_NE(AccessibleName(Control(main_, id)), "") << "control " << id << " has no name";
    }
  }
}

// From the first page, with no mouse event at all: add a hotkey, turn to the favourites page, add
// and delete a favourite, turn to the options page and untick "显示时钟".
TEST_F(KeyboardScenario, AddAHotkeyAndAFavouriteDeleteItAndHideTheClock) {
  HWND clock = FindTopWindow(program_->Pid(), "TClockForm");
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(clock); }));
  ASSERT_TRUE(BringToFront(main_));
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(main_) == IDC_LISTVIEW1; }));

  // The hotkey page: the target, the combination, then "添加" with Space.
  ASSERT_TRUE(KeysTo({VK_TAB}, IDC_COMBOBOX1));
  TypeKeys("C:\\tavik.txt");
  ASSERT_TRUE(WaitUntil([&] { return Text(Control(main_, IDC_COMBOBOX1)) == "C:\\tavik.txt"; }));
  ASSERT_TRUE(KeysTo({VK_TAB}, IDC_HOTKEY1));
  PressKeys({VK_CONTROL, VK_F9});
  ASSERT_TRUE(WaitUntil(
      [&] { return Hotkey(Control(main_, IDC_HOTKEY1)) == MAKEWORD(VK_F9, HOTKEYF_CONTROL); }));
  ASSERT_TRUE(KeysTo({VK_TAB}, IDC_OPENFILEBTN1));
  ASSERT_TRUE(KeysTo({VK_TAB}, IDC_HTTPBTN));
  ASSERT_TRUE(KeysTo({VK_TAB}, IDC_ADDBTN));
  PressKeys({VK_SPACE});
  HWND hotkeys = Control(main_, IDC_LISTVIEW1);
  ASSERT_TRUE(WaitUntil([&] { return ListCount(hotkeys) == 7; }));
  EXPECT_EQ(ListRows(hotkeys, 2).back(), (std::vector<std::string>{"Ctrl+F9", "C:\\tavik.txt"}));
  EXPECT_FALSE(CombinationFree(MOD_CONTROL, VK_F9));

  // Ctrl+Tab: the favourites page, the focus in its path box.
  HWND tab = Control(main_, IDC_PAGECONTROL);
  ASSERT_TRUE(KeysTo({VK_CONTROL, VK_TAB}, IDC_COMBOBOX2))
      << "tab " << CurrentTab(tab) << " focus " << FocusedId(main_);
  EXPECT_EQ(CurrentTab(tab), 1);
  TypeKeys("C:\\windows\\win.ini");
  ASSERT_TRUE(WaitUntil([&] { return Text(Control(main_, IDC_NAMEEDIT)) == "win.ini"; }));
  for (const int id :
       {IDC_NAMEEDIT, IDC_LISTVIEW2, IDC_OPENFILEBTN2, IDC_HTTPBTN1, IDC_SPEEDBUTTON1}) {
    ASSERT_TRUE(KeysTo({VK_TAB}, id));
  }
  PressKeys({VK_SPACE});
  HWND favourites = Control(main_, IDC_LISTVIEW2);
  ASSERT_TRUE(WaitUntil([&] { return ListCount(favourites) == 1; }));
  // Back to the list, the first row selected with Home, then Delete.
  for (const int id : {IDC_HTTPBTN1, IDC_OPENFILEBTN2, IDC_LISTVIEW2}) {
    ASSERT_TRUE(KeysTo({VK_SHIFT, VK_TAB}, id));
  }
  PressKeys({VK_HOME});
  ASSERT_TRUE(WaitUntil([&] { return ListSelected(favourites) == std::vector<int>{0}; }));
  PressKeys({VK_DELETE});
  EXPECT_TRUE(WaitUntil([&] { return ListCount(favourites) == 0; }));
  EXPECT_TRUE(OpenMessageBoxes(program_->Pid()).empty());

  // Ctrl+Shift+Tab twice: back past the first page to the last, the options; Tab to "显示时钟".
  ASSERT_TRUE(KeysTo({VK_CONTROL, VK_SHIFT, VK_TAB}, IDC_LISTVIEW1));
  ASSERT_TRUE(KeysTo({VK_CONTROL, VK_SHIFT, VK_TAB}, IDC_AUTORUNCHECKBOX));
  EXPECT_EQ(CurrentTab(tab), 4);
  for (const int id : {IDC_TRAYHIDECHECKBOX, IDC_APPHIDECHECKBOX, IDC_PROGCHECKBOX,
                       IDC_SHELLTRAYCHECKBOX, IDC_CLOCKCHECKBOX}) {
    ASSERT_TRUE(KeysTo({VK_TAB}, id));
  }
  PressKeys({VK_SPACE});
  EXPECT_TRUE(WaitUntil([&] { return !Checked(Control(main_, IDC_CLOCKCHECKBOX)); }));
  EXPECT_TRUE(WaitUntil([&] { return !Visible(clock); }));
}

// The hotkey list: Space ticks and unticks the selected entry, Delete deletes it as "删除" does.
TEST_F(KeyboardScenario, TheHotkeyListTakesSpaceAndDelete) {
  HWND list = Control(main_, IDC_LISTVIEW1);
  ASSERT_TRUE(BringToFront(main_));
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(main_) == IDC_LISTVIEW1; }));
  PressKeys({VK_HOME});
  PressKeys({VK_DOWN});  // Ctrl+F2, 隐藏活动窗口
  ASSERT_TRUE(WaitUntil([&] { return ListSelected(list) == std::vector<int>{1}; }));
  PressKeys({VK_SPACE});
  EXPECT_TRUE(WaitUntil([&] { return !ListChecked(list, 1); }));
  EXPECT_TRUE(WaitUntil([] { return CombinationFree(MOD_CONTROL, VK_F2); }));
  PressKeys({VK_SPACE});
  EXPECT_TRUE(WaitUntil([&] { return ListChecked(list, 1); }));
  PressKeys({VK_DELETE});
  EXPECT_TRUE(WaitUntil([&] { return ListCount(list) == 5; }));
  EXPECT_EQ(ListText(list, 1, 0), "Ctrl+F3");
  EXPECT_TRUE(CombinationFree(MOD_CONTROL, VK_F2));
}

}  // namespace
}  // namespace scenario
