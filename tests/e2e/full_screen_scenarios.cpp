// Quiet over full-screen programs: the desktop clock stays under a window that covers the whole
// screen, and the full hour slides it down over an ordinary window only.
//
// The full-hour scenarios need the full hour a few seconds after they start: the test command
// runs each of them alone under faketime (which moves the local time of every process it starts,
// while Wine's timers keep real time); run otherwise, they skip.
#include "scenario.h"

namespace scenario {
namespace {

constexpr int kRestTop = 2 - 35;  // the clock at rest: only its bottom two rows show

class FullScreenScenario : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    SetCursorPos(100, 600);  // away from the clock, which a touch would slide down
    main_ = Start(program_);
    ASSERT_NE(main_, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Visible(main_); }));
    clock_ = FindTopWindow(program_->Pid(), "TClockForm", "ClockForm");
    ASSERT_NE(clock_, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Visible(clock_); }));
  }
  void TearDown() override {
    film_.reset();
    if (program_ && !program_->Exited()) CloseWithButton(*program_, main_);
  }

  // A film of another program, over the whole screen and in front.
  void StartFilm() {
    film_ = std::make_unique<Program>(E2E_WINDOW_MAKER_EXE, std::vector<std::string>{"#TavikFilm|影片"});
    HWND film = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
      film = FindTopWindow(film_->Pid(), "TavikFilm");
      return film != nullptr && GetForegroundWindow() == film;
    })) << "the full-screen window did not come to the front";
  }
  bool ClockTopmost() const { return (GetWindowLongW(clock_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
  int ClockTop() const {
    RECT rect{};
    GetWindowRect(clock_, &rect);
    return rect.top;
  }

  std::unique_ptr<Program> program_;
  std::unique_ptr<Program> film_;
  HWND main_ = nullptr;
  HWND clock_ = nullptr;
};

// Where the system tells the program of no change in front (Wine does not), the clock looks
// every few seconds.
constexpr int kFollowMs = 12000;

TEST_F(FullScreenScenario, TheClockStaysUnderAFullScreenWindowAndComesBackAfter) {
  EXPECT_TRUE(ClockTopmost());
  ASSERT_NO_FATAL_FAILURE(StartFilm());
  EXPECT_TRUE(WaitUntil([&] { return !ClockTopmost(); }, kFollowMs));
  film_.reset();  // the film ends
  EXPECT_TRUE(WaitUntil([&] { return ClockTopmost(); }, kFollowMs));
}

// Seconds to the next full hour by this process's clock, which faketime moves as it moves the
// program's.
int SecondsToFullHour() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return (59 - now.wMinute) * 60 + (60 - now.wSecond);
}

class FullHourScenario : public FullScreenScenario {
 protected:
  void SetUp() override {
    if (SecondsToFullHour() > 30) GTEST_SKIP() << "runs under faketime, just before a full hour";
    FullScreenScenario::SetUp();
  }
};

TEST_F(FullHourScenario, SlidesTheClockDownOverAnOrdinaryWindow) {
  ASSERT_GT(SecondsToFullHour(), 2) << "started too late";
  EXPECT_TRUE(WaitUntil([&] { return ClockTop() > kRestTop; }, 40000))
      << "the clock did not slide down on the full hour";
}

TEST_F(FullHourScenario, LeavesTheClockAtRestOverAFullScreenWindow) {
  ASSERT_NO_FATAL_FAILURE(StartFilm());
  ASSERT_GT(SecondsToFullHour(), 2) << "started too late";
  // Past the full hour by a few seconds, the clock has not moved.
  bool moved = false;
  WaitUntil(
      [&] {
        moved = moved || ClockTop() != kRestTop;
        return SecondsToFullHour() > 3000;  // the hour has turned
      },
      40000);
  const int hour_turned = SecondsToFullHour();
  WaitUntil([&] {
    moved = moved || ClockTop() != kRestTop;
    return SecondsToFullHour() <= hour_turned - 3;
  });
  EXPECT_FALSE(moved);
}

}  // namespace
}  // namespace scenario
