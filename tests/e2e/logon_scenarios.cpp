// A start at logon ("/load", into the notification area) asks nothing: what it could not do, the
// icon's balloon says.
#include "scenario.h"

namespace scenario {
namespace {

struct BalloonSearch {
  HWND found = nullptr;
  std::string text;
};

BOOL CALLBACK FindBalloon(HWND hwnd, LPARAM lparam) {
  wchar_t name[32];
  if (GetClassNameW(hwnd, name, 32) == 0 || std::wstring_view(name) != TOOLTIPS_CLASSW ||
      !IsWindowVisible(hwnd) || (GetWindowLongW(hwnd, GWL_STYLE) & TTS_BALLOON) == 0) {
    return TRUE;
  }
  wchar_t text[512]{};
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 2000,
                      &ignored);
  auto& search = *reinterpret_cast<BalloonSearch*>(lparam);
  search.found = hwnd;
  search.text = Narrow(text);
  return FALSE;
}

// The balloon of the notification area on screen (Wine draws it as a balloon tooltip of its
// tray), with its text; nullptr when there is none.
BalloonSearch Balloon() {
  BalloonSearch search;
  EnumWindows(&FindBalloon, reinterpret_cast<LPARAM>(&search));
  return search;
}

TEST_F(Scenario, ALogonStartWithAHotkeyTakenAsksNothingAndSaysItInABalloon) {
  auto holder =
      std::make_unique<Program>(E2E_WINDOW_MAKER_EXE, std::vector<std::string>{"@hotkey=2,112"});
  ASSERT_TRUE(WaitUntil([] { return !CombinationFree(MOD_CONTROL, VK_F1); }, kStartMs));
  std::unique_ptr<Program> program;
  HWND main = Start(program, {"/load"});
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return TrayIconPresent(main); }));
  ASSERT_TRUE(WaitUntil([] { return Balloon().found != nullptr; }));
  EXPECT_EQ(Balloon().text,
            "以下热键已被其他程序占用，本程序未能注册：Ctrl+F1\n"
            "那个程序释放它们之后，勾选相应的项即可注册。");
  EXPECT_TRUE(OpenMessageBoxes(program->Pid()).empty());
  EXPECT_FALSE(Visible(main));
  if (const char* shots = std::getenv("TAVIK_SCREENSHOTS")) {
    EXPECT_TRUE(SaveWindowBmp(Balloon().found, Widen(ToWindowsPath(shots) + "\\balloon.bmp")));
  }

  // A click on the balloon, as Windows reports it (Wine reports none): the hotkey page, where the
  // entry shows unticked.
  TrayKey(main, NIN_BALLOONUSERCLICK, {600, 1000});
  ASSERT_TRUE(WaitUntil([&] { return Visible(main) && !IsIconic(main); }));
  EXPECT_EQ(CurrentTab(Control(main, IDC_PAGECONTROL)), 0);
  EXPECT_FALSE(ListChecked(Control(main, IDC_LISTVIEW1), 0));
  EXPECT_TRUE(ListChecked(Control(main, IDC_LISTVIEW1), 1));
  EXPECT_TRUE(OpenMessageBoxes(program->Pid()).empty());
  CloseWithButton(*program, main);
}

}  // namespace
}  // namespace scenario
