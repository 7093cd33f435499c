// Where the main window shows: where the user left it, while that place is on a monitor; else
// centred on the work area.
#include "scenario.h"

namespace scenario {
namespace {

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

TEST_F(Scenario, TheWindowComesBackWhereTheUserLeftItWhileThatIsOnAMonitor) {
  std::unique_ptr<Program> program;
  HWND main = Start(program);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(main); }));
  // Moved by the user (as Win+Shift+Arrow or another program moves it).
  SetWindowPos(main, nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(WaitUntil([&] {
    return FileExists(DataFile("Settings.ini")) &&
           ReadFileBytes(DataFile("Settings.ini")).find("[Window]\r\nLeft=50\r\nTop=60\r\n") !=
               std::string::npos;
  }));
  CloseWithButton(*program, main);

  main = Start(program);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(main); }));
  EXPECT_EQ(WindowRect(main).left, 50);
  EXPECT_EQ(WindowRect(main).top, 60);
  CloseWithButton(*program, main);

  // Kept on a monitor that is no longer there: centred on the work area again.
  std::string settings = ReadFileBytes(DataFile("Settings.ini"));
  settings.replace(settings.find("Left=50"), 7, "Left=5000");
  WriteFile(DataFile("Settings.ini"), settings);
  main = Start(program);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(main); }));
  const RECT window = WindowRect(main);
  const RECT work = WorkArea();
  EXPECT_NEAR((window.left + window.right) / 2, (work.left + work.right) / 2, 2);
  EXPECT_NEAR((window.top + window.bottom) / 2, (work.top + work.bottom) / 2, 2);
  CloseWithButton(*program, main);
}

}  // namespace
}  // namespace scenario
