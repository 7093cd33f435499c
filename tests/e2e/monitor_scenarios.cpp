// Several monitors: the main window shows on one of them, never across the seam of two; the
// clock stands on the primary monitor and shows nothing on a monitor above it. Runs where the
// display has a monitor to the right of the primary one and one above it (the test command
// starts such a display for them and sets TAVIK_THREE_MONITORS); elsewhere it skips.
#include "scenario.h"

namespace scenario {
namespace {

struct Monitors {
  std::vector<RECT> work;  // work areas, the primary's first
  std::vector<RECT> area;
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{sizeof info, {}, {}, 0};
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  auto& monitors = *reinterpret_cast<Monitors*>(list);
  const bool primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
  monitors.work.insert(primary ? monitors.work.begin() : monitors.work.end(), info.rcWork);
  monitors.area.insert(primary ? monitors.area.begin() : monitors.area.end(), info.rcMonitor);
  return TRUE;
}

Monitors DesktopMonitors() {
  Monitors monitors;
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The colour on the screen at a point, as the user sees it.
COLORREF ScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return colour;
}

class MonitorScenario : public Scenario {
 protected:
  void SetUp() override {
    monitors_ = DesktopMonitors();
    const auto found = [&](auto where) {
      return std::any_of(monitors_.area.begin() + 1, monitors_.area.end(), where);
    };
    const RECT primary = monitors_.area.empty() ? RECT{} : monitors_.area[0];
    if (monitors_.area.size() < 3 ||
        !found([&](const RECT& m) { return m.left == primary.right && m.top == primary.top; }) ||
        !found([&](const RECT& m) { return m.bottom == primary.top && m.left == primary.left; })) {
      // The test command's display of three monitors must give them; any other display skips.
      if (std::getenv("TAVIK_THREE_MONITORS") != nullptr) {
        FAIL() << "the display gives " << monitors_.area.size() << " monitors, not the three";
      }
      GTEST_SKIP() << "needs a monitor right of the primary one and one above it";
    }
    Scenario::SetUp();
  }
  void TearDown() override {
    SetCursorPos(100, 600);
    if (program_ && !program_->Exited()) CloseWithButton(*program_, main_);
  }
  // Starts the program with the pointer at `pointer` and waits for its window.
  void StartWithPointerAt(POINT pointer) {
    SetCursorPos(pointer.x, pointer.y);
    main_ = Start(program_);
    ASSERT_NE(main_, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Visible(main_); }));
  }
  const RECT& Right() const {
    return *std::find_if(monitors_.area.begin(), monitors_.area.end(),
                         [&](const RECT& m) { return m.left == monitors_.area[0].right; });
  }

  Monitors monitors_;
  std::unique_ptr<Program> program_;
  HWND main_ = nullptr;
};

// Centred on the work area of the monitor the pointer is on: with the pointer on the right-hand
// monitor there, else on the primary; never across the seam at the primary's right edge.
TEST_F(MonitorScenario, TheFirstShowIsCentredOnTheMonitorOfThePointer) {
  const RECT right = Right();
  for (const bool on_right : {true, false}) {
    SCOPED_TRACE(on_right ? "pointer on the right-hand monitor" : "pointer on the primary");
    const RECT& area = on_right ? right : monitors_.area[0];
    StartWithPointerAt({(area.left + area.right) / 2, area.bottom - 100});
    RECT window{};
    GetWindowRect(main_, &window);
    const RECT work = *std::find_if(monitors_.work.begin(), monitors_.work.end(),
                                    [&](const RECT& w) { return Inside(w, area); });
    EXPECT_TRUE(Inside(window, work)) << window.left << "," << window.top;
    EXPECT_NEAR((window.left + window.right) / 2, (work.left + work.right) / 2, 2);
    EXPECT_NEAR((window.top + window.bottom) / 2, (work.top + work.bottom) / 2, 2);
    CloseWithButton(*program_, main_);
  }
}

// Moved onto the monitor above, the window shows there again at the next start (the pointer on
// the primary meanwhile).
TEST_F(MonitorScenario, ThePlaceOnAnotherMonitorIsKept) {
  StartWithPointerAt({100, 600});
  SetWindowPos(main_, nullptr, 300, -700, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(WaitUntil([&] {
    return FileExists(DataFile("Settings.ini")) &&
           ReadFileBytes(DataFile("Settings.ini")).find("Left=300\r\nTop=-700\r\n") !=
               std::string::npos;
  }));
  CloseWithButton(*program_, main_);
  StartWithPointerAt({100, 600});
  RECT window{};
  GetWindowRect(main_, &window);
  EXPECT_EQ(window.left, 300);
  EXPECT_EQ(window.top, -700);
}

// The clock hangs from the primary monitor's top edge; above it lies another monitor, on which
// nothing of the clock at rest shows. Slid down, it shows whole on the primary.
TEST_F(MonitorScenario, TheClockStandsOnThePrimaryAndShowsNothingOnTheMonitorAbove) {
  StartWithPointerAt({100, 600});
  HWND clock = FindTopWindow(program_->Pid(), "TClockForm", "ClockForm");
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(clock); }));
  RECT rest{};
  GetWindowRect(clock, &rest);
  EXPECT_EQ(rest.bottom, 2);
  EXPECT_LE(std::abs((rest.left + rest.right) / 2 - monitors_.area[0].right / 2), 1);
  // At rest the green line shows on the primary: the frame's bright row, then its dark outer
  // row. The frame's top rows, bright green at 1 and 2 from the window's top, and its left
  // column lie on the monitor above, which shows none of them.
  constexpr COLORREF kBright = RGB(0, 255, 0);
  constexpr COLORREF kDark = RGB(0, 130, 0);
  EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(rest.left + 60, 0) == kBright; }));
  EXPECT_EQ(ScreenPixel(rest.left + 60, 1), kDark);
  for (const POINT at : {POINT{60, 1}, POINT{60, 2}, POINT{1, 15}, POINT{2, 30}}) {
    EXPECT_NE(ScreenPixel(rest.left + at.x, rest.top + at.y), kBright) << at.x << "," << at.y;
  }

  ASSERT_TRUE(SlideClockDown(clock));
  EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(rest.left + 60, 1) == kBright; }));
  EXPECT_EQ(ScreenPixel(rest.left + 60, 34), kDark);
}

}  // namespace
}  // namespace scenario
