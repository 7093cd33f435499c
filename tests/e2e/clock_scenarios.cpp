// The desktop clock: where it rests, the slide at a touch of the pointer, its menu, its option
// box, and a click on it that brings the main window back.
#include <cstdlib>

#include "scenario.h"

namespace scenario {
namespace {

class ClockScenario : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    // The pointer away from the top edge, so that the clock rests when the program starts.
    SetCursorPos(100, 600);
    main_ = Start(program_);
    ASSERT_NE(main_, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Visible(main_); }));
    clock_ = FindTopWindow(program_->Pid(), "TClockForm", "ClockForm");
    ASSERT_NE(clock_, nullptr);
  }
  void TearDown() override {
    SetCursorPos(100, 600);
    if (program_ && !program_->Exited()) {
      TrayClick(main_, WM_LBUTTONUP);
      WaitUntil([&] { return Visible(main_); });
      CloseWithButton(*program_, main_);
    }
  }

  RECT Place() const {
    RECT rect{};
    GetWindowRect(clock_, &rect);
    return rect;
  }
  int Top() const { return Place().top; }
  // At rest only the bottom two rows show: the window hangs above the screen's top edge but for
  // them.
  bool AtRest() const { return Place().bottom == 2; }
  int Middle() const { return (Place().left + Place().right) / 2; }
  // The part of the window that shows, in its own coordinates, as left, top, right, bottom: what
  // lies on the primary monitor (a monitor above it shows nothing of the clock at rest).
  std::vector<LONG> Shown() const {
    RECT box{};
    if (GetWindowRgnBox(clock_, &box) != SIMPLEREGION) return {};
    return {box.left, box.top, box.right, box.bottom};
  }

  std::unique_ptr<Program> program_;
  HWND main_ = nullptr;
  HWND clock_ = nullptr;
};

TEST_F(ClockScenario, RestsAtTheTopCentreAsATopmostToolWindow) {
  ASSERT_TRUE(WaitUntil([&] { return Visible(clock_); }));
  const RECT place = Place();
  EXPECT_TRUE(AtRest()) << place.top << " " << place.bottom;
  EXPECT_LE(std::abs(Middle() - GetSystemMetrics(SM_CXSCREEN) / 2), 1);
  // The picture's own size at 96 DPI.
  EXPECT_EQ(place.right - place.left, 121);
  EXPECT_EQ(place.bottom - place.top, 35);
  EXPECT_EQ(Shown(), (std::vector<LONG>{0, 33, 121, 35}));
  const LONG_PTR ex_style = GetWindowLongPtrW(clock_, GWL_EXSTYLE);
  EXPECT_TRUE(ex_style & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(ex_style & WS_EX_TOPMOST);
  EXPECT_FALSE(GetWindowLongPtrW(clock_, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME));

  // Minimised into the notification area, the program leaves the clock where it is.
  PostMessageW(main_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitUntil([&] { return TrayIconPresent(main_) && !Visible(main_); }));
  EXPECT_TRUE(Visible(clock_));
  EXPECT_TRUE(AtRest());
}

TEST_F(ClockScenario, PointerOnItsBottomLineSlidesItDownAndBackUp) {
  ASSERT_TRUE(AtRest());
  const RECT rest = Place();
  // The green line at the screen's top edge, touched from below as a user would.
  SetCursorPos(Middle(), 40);
  SetCursorPos(Middle(), 0);
  // The region follows each step's move, so both are waited for.
  const std::vector<LONG> whole{0, 0, 121, 35}, bottom_rows{0, 33, 121, 35};
  ASSERT_TRUE(WaitUntil([&] { return Top() == 0 && Shown() == whole; }, 3000))
      << "top " << Top();
  EXPECT_EQ(Place().left, rest.left);
  if (const char* shots = std::getenv("TAVIK_SCREENSHOTS")) {
    EXPECT_TRUE(SaveWindowBmp(clock_, Widen(ToWindowsPath(shots) + "\\clock.bmp")));
  }
  // It stays down a while (how long, the unit tests pin to the tick), then goes back up.
  SetCursorPos(100, 600);
  EXPECT_TRUE(WaitUntil([&] { return AtRest() && Shown() == bottom_rows; }, 10000))
      << "top " << Top() << " shown from " << (Shown().empty() ? -1 : Shown()[1]);
  // At rest again, a new touch starts a new slide.
  SetCursorPos(rest.left + 10, 0);
  EXPECT_TRUE(WaitUntil([&] { return Top() > rest.top; }, 3000));
}

TEST_F(ClockScenario, ItsMenuHidesItAndTheOptionBoxShowsItAgain) {
  const RECT rest = Place();
  HWND tab = Control(main_, IDC_PAGECONTROL);
  ASSERT_TRUE(ClickTab(tab, 4));
  HWND box = Control(main_, IDC_CLOCKCHECKBOX);
  ASSERT_TRUE(Checked(box));
  ASSERT_TRUE(ClickTab(tab, 0));

  PostMessageW(clock_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(clock_),
               MAKELPARAM(rest.left + 20, 1));
  HWND menu = WaitPopupMenu(program_->Pid());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(PopupMenuItems(menu), (std::vector<std::string>{"隐藏时钟(&H)", "显示主窗(&S)"}));
  PopupMenuKey(menu, 'H');
  ASSERT_TRUE(WaitUntil([&] { return !Visible(clock_); }));
  EXPECT_FALSE(PopupMenuOpen(program_->Pid()));
  EXPECT_FALSE(Checked(box));

  // Unticked, minimising does not bring it back (sent: the minimise has been handled when the
  // check comes).
  DWORD_PTR ignored = 0;
  ASSERT_TRUE(
      SendMessageTimeoutW(main_, WM_SYSCOMMAND, SC_MINIMIZE, 0, SMTO_NORMAL, kWaitMs, &ignored));
  ASSERT_TRUE(TrayIconPresent(main_) && !Visible(main_));
  EXPECT_FALSE(Visible(clock_));
  TrayClick(main_, WM_LBUTTONUP);
  ASSERT_TRUE(WaitUntil([&] { return Visible(main_); }));

  ASSERT_TRUE(ClickTab(tab, 4));
  Click(box);
  ASSERT_TRUE(WaitUntil([&] { return Visible(clock_); }));
  EXPECT_TRUE(Checked(box));
  const RECT again = Place();
  EXPECT_EQ(again.left, rest.left);
  EXPECT_EQ(again.top, rest.top);

  // The option box alone hides it as well.
  Click(box);
  EXPECT_TRUE(WaitUntil([&] { return !Visible(clock_); }));
}

TEST_F(ClockScenario, ClickOnItBringsTheMainWindowBackFromTheNotificationArea) {
  PostMessageW(main_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitUntil([&] { return TrayIconPresent(main_) && !Visible(main_); }));
  ASSERT_TRUE(Visible(clock_));
  const LPARAM at = MAKELPARAM(60, 33);  // on the green line, in the clock's own coordinates
  PostMessageW(clock_, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(clock_, WM_LBUTTONUP, 0, at);
  EXPECT_TRUE(WaitUntil([&] { return Visible(main_) && !IsIconic(main_); }));
  EXPECT_TRUE(WaitUntil([&] { return !TrayIconPresent(main_); }));

  // Its menu's "显示主窗(&S)" does the same.
  PostMessageW(main_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitUntil([&] { return TrayIconPresent(main_) && !Visible(main_); }));
  ASSERT_TRUE(ForegroundLeft(program_->Pid()));
  PostMessageW(clock_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(clock_), MAKELPARAM(640, 1));
  HWND menu = WaitPopupMenu(program_->Pid());
  ASSERT_NE(menu, nullptr);
  PopupMenuKey(menu, 'S');
  EXPECT_TRUE(WaitUntil([&] { return Visible(main_) && !IsIconic(main_); }));
  EXPECT_TRUE(WaitUntil([&] { return !TrayIconPresent(main_); }));
}

}  // namespace
}  // namespace scenario
