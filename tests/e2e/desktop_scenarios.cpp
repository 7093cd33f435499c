// Hiding on a copy of today's desktop: the windows of Windows itself and those that are no
// windows to a person stay; a window whose program will not let it hide is not held and is named
// once; the windows come back in their order; the tray menu brings back one window at a time;
// a logoff finds every hidden window on screen before the program answers, and the program
// ends with the session.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "hiding_scenario.h"

namespace scenario {
namespace {

class DesktopScenario : public HidingScenario {
 protected:
  // The program in the notification area, where the tray menu is.
  void IntoTheTray() {
    PostMessageW(main_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return TrayIconPresent(main_) && !Visible(main_); }));
    ASSERT_TRUE(ForegroundLeft(program_->Pid()));
  }

  HWND OpenTrayMenu() {
    SetCursorPos(600, 400);
    TrayClick(main_, WM_RBUTTONUP);
    HWND menu = WaitPopupMenu(program_->Pid());
    EXPECT_NE(menu, nullptr) << "the tray menu did not open";
    return menu;
  }

  // Opens "已隐藏的窗口" from the open tray menu with the keyboard (it is the fourth item) and
  // returns the submenu's window.
  HWND OpenHiddenWindowsMenu(HWND menu) {
    // Down until the keys are on it: a key that comes before the menu's own loop runs is lost.
    EXPECT_TRUE(WaitUntil([&] {
      if (PopupMenuItemKind(menu, 3).selected) return true;
      PopupMenuKey(menu, VK_DOWN);
      return false;
    })) << "the keys did not reach the item";
    PopupMenuKey(menu, VK_RIGHT);
    HWND submenu = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
      const std::vector<HWND> menus = OpenPopupMenus(program_->Pid());
      submenu = menus.size() == 2 ? menus.front() : nullptr;
      return submenu != nullptr;
    })) << "the submenu did not open";
    return submenu;
  }

  // Posts the keys to the open menu (to any of its windows that stays open meanwhile: the menus'
  // loop reads them all) and waits until every menu has closed.
  void ChooseWith(HWND menu, std::initializer_list<WORD> keys) {
    for (WORD key : keys) PopupMenuKey(menu, key);
    ASSERT_TRUE(WaitUntil([&] { return !PopupMenuOpen(program_->Pid()); }));
  }

  // The windows among `windows` in their z-order, top first.
  static std::vector<HWND> ZOrder(const std::vector<HWND>& windows) {
    std::vector<HWND> order;
    for (HWND hwnd : VisibleTopWindows()) {
      if (std::find(windows.begin(), windows.end(), hwnd) != windows.end()) order.push_back(hwnd);
    }
    return order;
  }

  // The program has handled everything sent and posted to it so far (a box it opened meanwhile
  // is open by now).
  void Settled() {
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_NORMAL, kWaitMs, &ignored));
  }
};

TEST_F(DesktopScenario, HideAllLeavesWindowsOfWindowsItselfAndThoseThatAreNoWindows) {
  const auto kept =
      MakeWindows({"Shell_SecondaryTrayWnd|", "WorkerW|", "~TavikToolBar|输入法状态条"});
  makers_.push_back(std::make_unique<Program>(E2E_WINDOW_MAKER_EXE,
                                              std::vector<std::string>{"@menu", "@tooltip=提示"}));
  HWND menu = nullptr;
  HWND tooltip = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    menu = FindTopWindow(makers_.back()->Pid(), "#32768");
    tooltip = FindTopWindow(makers_.back()->Pid(), "tooltips_class32");
    return menu != nullptr && tooltip != nullptr && Visible(menu) && Visible(tooltip);
  }));
  const auto plain = MakeWindows({"TavikPlain|普通窗口"});

  Press(VK_F1);
  ASSERT_TRUE(WaitUntil([&] { return !Visible(plain[0]); }));
  Settled();
  EXPECT_TRUE(AllVisible(kept)) << "hidden: " << Hidden();
  EXPECT_TRUE(Visible(menu));
  EXPECT_TRUE(Visible(tooltip));
  EXPECT_EQ(Slots(plain[0]), 1);
  for (HWND hwnd : kept) EXPECT_EQ(Slots(hwnd), 0) << ClassName(hwnd);

  Press(VK_F1);
  EXPECT_TRUE(WaitUntil([&] { return Visible(plain[0]); }));
}

// One window's program shows it again as soon as it is hidden, another's takes the hide out of
// the change: neither is held (the tray menu does not list them), and one box names both, once.
TEST_F(DesktopScenario, AWindowThatWillNotHideIsNotHeldAndIsNamedOnce) {
  IntoTheTray();
  const auto windows = MakeWindows(
      {"^TavikIEFrameAgain|又出现的窗口", "%TavikIEFrameStays|不肯走的窗口", "IEFrame|听话的窗口"});
  Press(VK_F4);  // by class: all three contain "IEFrame"
  HWND box = WaitMessageBox(program_->Pid());
  ASSERT_NE(box, nullptr);
  const std::string text = MessageBoxText(box);
  EXPECT_NE(text.find("“又出现的窗口”"), std::string::npos) << text;
  EXPECT_NE(text.find("“不肯走的窗口”"), std::string::npos) << text;
  EXPECT_EQ(text.find("听话的窗口"), std::string::npos) << text;
  if (const char* shots = std::getenv("TAVIK_SCREENSHOTS")) {
    EXPECT_TRUE(SaveWindowBmp(box, Widen(ToWindowsPath(shots) + "\\stayed-windows-box.bmp")));
  }
  ASSERT_TRUE(AnswerOk(box));
  EXPECT_FALSE(Visible(windows[2]));
  EXPECT_TRUE(Visible(windows[0]) && Visible(windows[1]));
  EXPECT_EQ(Journal(), std::vector<std::string>{Handle(windows[2])});

  HWND menu = OpenTrayMenu();
  ASSERT_NE(menu, nullptr);
  HWND submenu = OpenHiddenWindowsMenu(menu);
  ASSERT_NE(submenu, nullptr);
  EXPECT_EQ(PopupMenuItems(submenu), (std::vector<std::string>{"听话的窗口", "", "全部显示"}));
  ChooseWith(menu, {VK_ESCAPE, VK_ESCAPE});  // the submenu closes, then the menu

  // Back, and hidden again: the two stay, and nothing more is said.
  Press(VK_F4);
  ASSERT_TRUE(WaitUntil([&] { return Visible(windows[2]); }));
  Press(VK_F4);
  ASSERT_TRUE(WaitUntil([&] { return !Visible(windows[2]); }));
  // While the hide waits for the two programs' answers it answers others itself: the two are
  // forgotten once the journal holds the third alone.
  EXPECT_TRUE(WaitUntil([&] { return Journal() == std::vector<std::string>{Handle(windows[2])}; }))
      << "held: " << Hidden();
  Settled();
  EXPECT_TRUE(OpenMessageBoxes(program_->Pid()).empty());
}

TEST_F(DesktopScenario, ThreeWindowsComeBackInTheOrderTheyStoodIn) {
  const auto windows = MakeWindows({"TavikPlain|C:\\一", "TavikPlain|C:\\二", "TavikPlain|C:\\三"});
  ASSERT_TRUE(BringToFront(windows[1]));  // the one in the middle in front
  ASSERT_TRUE(BringToFront(main_));
  const std::vector<HWND> before = ZOrder(windows);
  ASSERT_EQ(before.size(), 3u);
  ASSERT_EQ(before.front(), windows[1]);

  Press(VK_F3);
  ASSERT_TRUE(WaitUntil([&] { return NoneVisible(windows); }));
  Press(VK_F3);
  ASSERT_TRUE(WaitUntil([&] { return AllVisible(windows); }));
  ASSERT_TRUE(WaitStill());
  EXPECT_EQ(ZOrder(windows), before);
  EXPECT_EQ(GetForegroundWindow(), main_);  // the one that was in front
}

TEST_F(DesktopScenario, TheTrayMenuBringsBackTheWindowChosenTheOthersStayHidden) {
  IntoTheTray();
  HWND menu = OpenTrayMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(PopupMenuItems(menu)[3], "已隐藏的窗口");
  EXPECT_TRUE(PopupMenuItemKind(menu, 3).greyed);  // nothing hidden
  EXPECT_TRUE(PopupMenuItemKind(menu, 3).submenu);
  ChooseWith(menu, {VK_ESCAPE});

  const auto windows = MakeWindows({"TavikPlain|C:\\甲", "TavikPlain|D:\\乙"});
  const std::vector<HWND> order = ZOrder(windows);  // top first, as the menu lists them
  Press(VK_F3);
  ASSERT_TRUE(WaitUntil([&] { return NoneVisible(windows); }));
  menu = OpenTrayMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(PopupMenuItemKind(menu, 3).greyed);
  HWND submenu = OpenHiddenWindowsMenu(menu);
  ASSERT_NE(submenu, nullptr);
  ASSERT_EQ(
      PopupMenuItems(submenu),
      (std::vector<std::string>{WindowTitle(order[0]), WindowTitle(order[1]), "", "全部显示"}));
  for (int item : {0, 1}) {
    // Text items with the program's icon beside them, not drawn by the program.
    const MenuItemKind kind = PopupMenuItemKind(submenu, item);
    EXPECT_TRUE(kind.bitmap32);
    EXPECT_FALSE(kind.owner_drawn || kind.greyed || kind.submenu);
  }
  if (const char* shots = std::getenv("TAVIK_SCREENSHOTS")) {
    EXPECT_TRUE(SaveWindowBmp(submenu, Widen(ToWindowsPath(shots) + "\\hidden-windows-menu.bmp")));
  }
  ChooseWith(submenu, {VK_DOWN, VK_RETURN});  // the second: the lower of the two

  EXPECT_TRUE(WaitUntil([&] { return Visible(order[1]); }));
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == order[1]; }));
  EXPECT_FALSE(Visible(order[0]));
  // The journal follows once the window is back.
  EXPECT_TRUE(WaitUntil([&] { return Journal() == std::vector<std::string>{Handle(order[0])}; }));

  // "全部显示", the submenu's last item, brings back the rest.
  menu = OpenTrayMenu();
  ASSERT_NE(menu, nullptr);
  submenu = OpenHiddenWindowsMenu(menu);
  ASSERT_NE(submenu, nullptr);
  EXPECT_EQ(PopupMenuItems(submenu),
            (std::vector<std::string>{WindowTitle(order[0]), "", "全部显示"}));
  ChooseWith(submenu, {VK_UP, VK_RETURN});
  EXPECT_TRUE(WaitUntil([&] { return Visible(order[0]); }));
  EXPECT_TRUE(WaitUntil([&] { return !FileExists(DataFile(kJournal)); }));
  EXPECT_TRUE(TrayIconPresent(main_));
}

// Windows asks (WM_QUERYENDSESSION), then says the session ends (WM_ENDSESSION): the hidden
// window is on screen when the answer comes, and the program is gone after the end.
TEST_F(DesktopScenario, ALogoffFindsTheHiddenWindowOnScreenAndEndsTheProgram) {
  const auto windows = MakeWindows({"TavikPlain|E:\\未保存的文档"});
  Press(VK_F3);
  ASSERT_TRUE(WaitUntil([&] { return !Visible(windows[0]); }));

  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(main_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                  kWaitMs, &answer));
  EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
  EXPECT_TRUE(Visible(windows[0]));
  EXPECT_FALSE(FileExists(DataFile(kJournal)));
  EXPECT_TRUE(OpenMessageBoxes(program_->Pid()).empty());

  ASSERT_TRUE(SendMessageTimeoutW(main_, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                  kWaitMs, &answer));
  EXPECT_EQ(program_->WaitExit(kExitMs), std::optional<DWORD>(0));
  EXPECT_TRUE(FileExists(DataFile("HotKey.txt")));  // the orderly end ran
  EXPECT_FALSE(AtomExists("TavikHotKey"));
}

}  // namespace
}  // namespace scenario
