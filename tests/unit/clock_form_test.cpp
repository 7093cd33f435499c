/*
 * Drives the clock form without a real window or timer: the tests call the timer and mouse
 * handlers themselves and read the effects from lists and counters in the fakes. Digits and the
 * centred position are checked from tables, while the slide runs on a fixture that ties window,
 * owner and form together and creates the form at rest. A full slide takes 334 ticks: 33 down,
 * hanging until tick 300, 33 up, and one more that stops the timer. Most slide tests step part of
 * the way, disturb the form, then run it to rest and compare positions and chimes.
 */
#include "clock/clock_form.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fake_clock.h"
#include "fake_time.h"

namespace tavik {
namespace {

using testing::FakeClockOwner;
using testing::FakeClockWindow;

// Single-digit parts get a leading zero, so there are six digits at midnight too.
TEST(ClockDigits, SixDigitsOfTheTwentyFourHourClock) {
  struct Case {
    int h, m, s;
    ClockDigits digits;
  };
  const Case cases[] = {
      {9, 5, 7, {0, 9, 0, 5, 0, 7}},    {0, 0, 0, {0, 0, 0, 0, 0, 0}},
      {23, 59, 59, {2, 3, 5, 9, 5, 9}}, {10, 15, 30, {1, 0, 1, 5, 3, 0}},
      {13, 40, 2, {1, 3, 4, 0, 0, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DigitsOf(c.h, c.m, c.s), c.digits) << c.h << ":" << c.m << ":" << c.s;
  }
}

TEST(ClockPlace, CentredOnThePrimaryScreenAtRest) {
  // The expected values are half of what the screen leaves beside a clock 121 wide, rounded down:
  // (1024 - 121) / 2 = 451.
  const std::pair<int, int> cases[] = {{1024, 451}, {1280, 579}, {1920, 899}, {800, 339}};
  for (const auto& [width, left] : cases) EXPECT_EQ(ClockLeft(width), left) << width;

  // Uses its own window and form, because the fixture has already called FormCreate by the time a
  // test body runs.
  FakeClockWindow window;
  testing::FakeLocalClock time;
  TClockForm form(window, time);
  form.StartSlide();  // asked for before the window exists
  // Creation puts the form at rest. The earlier request is dropped, not kept for later, as the
  // last check shows.
  form.FormCreate(1280);
  EXPECT_EQ(form.Left(), 579);
  EXPECT_EQ(form.Top(), -33);
  EXPECT_FALSE(form.Sliding());
}

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fakes get their pointers to the form before FormCreate, so they are connected from its
    // first call on.
    window.form = &form;
    owner.clock = &form;
    form.SetOwner(&owner);
    form.FormCreate(1024);
  }

  // Runs the slide timer for `count` ticks, as long as it is on. Returns the ticks that ran.
  int Ticks(int count) {
    // A result below `count` means the slide ended early, so tests can assert that the ticks they
    // asked for really ran.
    int ran = 0;
    for (; ran < count && window.timer_on; ++ran) form.Timer2Timer();
    return ran;
  }

  // Runs the slide to its end and returns the top after each tick and the ticks with a chime.
  struct Trace {
    // Entry 0 belongs to tick 1, so tops[n - 1] is the position after tick n. The chime ticks
    // below count from 1.
    std::vector<int> tops;
    std::vector<int> chime_ticks;
  };
  Trace RunToRest() {
    Trace trace;
    // The limit of 2000 ends the loop if the timer is never switched off, so such a fault shows as
    // a failed comparison and not as a hang.
    for (int tick = 1; window.timer_on && tick <= 2000; ++tick) {
      const int chimes = window.chimes;
      form.Timer2Timer();
      trace.tops.push_back(window.top);
      if (window.chimes != chimes) trace.chime_ticks.push_back(tick);
    }
    return trace;
  }

  // Keeps the places, 0 for the tens of the hours up to 5 for the single seconds, and drops the
  // digits drawn there.
  std::vector<int> DrawnPositions() const {
    std::vector<int> positions;
    for (const auto& [position, digit] : window.digits_drawn) positions.push_back(position);
    return positions;
  }

  FakeClockWindow window;
  FakeClockOwner owner;
  testing::FakeLocalClock time;
  // Declared last because it is built from window and time. Members are destroyed in reverse
  // order, so the form goes before the two it was given.
  TClockForm form{window, time};
};

TEST_F(ClockTest, FirstTickDrawsAllSixThenOnlyChangedDigits) {
  form.Timer1Timer(9, 5, 7);
  const std::vector<std::pair<int, int>> first = {{0, 0}, {1, 9}, {2, 0}, {3, 5}, {4, 0}, {5, 7}};
  EXPECT_EQ(window.digits_drawn, first) << "each image drawn once, with its digit already stored";

  // The fake only adds to this list, so it is emptied before each step whose drawing is examined.
  window.digits_drawn.clear();
  form.Timer1Timer(9, 5, 7);
  EXPECT_TRUE(window.digits_drawn.empty()) << "an unchanged time draws nothing";

  struct Case {
    int from[3];
    int to[3];
    std::vector<int> positions;
  };
  // The rows cover carries of different length: 12:09:59 to 12:10:00 leaves the hours alone and
  // redraws places 2 to 5.
  const Case cases[] = {
      {{23, 59, 59}, {0, 0, 0}, {0, 1, 2, 3, 4, 5}},
      {{10, 15, 29}, {10, 15, 30}, {4, 5}},
      {{10, 15, 30}, {10, 15, 31}, {5}},
      {{9, 59, 59}, {10, 0, 0}, {0, 1, 2, 3, 4, 5}},
      {{12, 9, 59}, {12, 10, 0}, {2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from[0]) + ":" + std::to_string(c.from[1]) + ":" +
                 std::to_string(c.from[2]));
    // Brings the form to the starting time; what this draws is thrown away, and only the change to
    // the second time counts.
    form.Timer1Timer(c.from[0], c.from[1], c.from[2]);
    window.digits_drawn.clear();
    form.Timer1Timer(c.to[0], c.to[1], c.to[2]);
    EXPECT_EQ(DrawnPositions(), c.positions);
    EXPECT_EQ(form.ShownDigits(), DigitsOf(c.to[0], c.to[1], c.to[2]));
  }
}

TEST_F(ClockTest, TimeOutOfRangeDrawsNothing) {
  form.Timer1Timer(12, 0, 0);
  window.digits_drawn.clear();
  // Hour too large, hour negative, minute too large, second negative. The time shown before must
  // survive all four.
  const int bad[][3] = {{24, 0, 0}, {-1, 0, 0}, {12, 60, 0}, {12, 0, -5}};
  for (const auto& t : bad) form.Timer1Timer(t[0], t[1], t[2]);
  EXPECT_TRUE(window.digits_drawn.empty());
  EXPECT_EQ(form.ShownDigits(), DigitsOf(12, 0, 0));
}

TEST_F(ClockTest, SlideDownChimeHoldUpAndStop) {
  form.StartSlide();
  ASSERT_TRUE(window.timer_on);
  const Trace trace = RunToRest();

  std::vector<int> expected;
  for (int tick = 1; tick <= 33; ++tick) expected.push_back(-33 + tick);     // down to 0
  for (int tick = 34; tick <= 300; ++tick) expected.push_back(0);            // hanging
  for (int tick = 301; tick <= 333; ++tick) expected.push_back(300 - tick);  // back up
  expected.push_back(-33);                                                   // tick 334 stops
  EXPECT_EQ(trace.tops, expected);
  // The clock reaches the top at tick 33, so the chime sounds on the second tick of hanging there.
  EXPECT_EQ(trace.chime_ticks, std::vector<int>{35});

  // Only ticks that move the window appear here, 66 of the 334; hanging and the stopping tick add
  // nothing.
  std::vector<int> moves(33, +1);
  moves.insert(moves.end(), 33, -1);
  EXPECT_EQ(window.moves, moves) << "one pixel a tick";
  EXPECT_EQ(window.repaints, 33) << "repainted on every step down, not on the way up";
  EXPECT_FALSE(window.timer_on);
  EXPECT_FALSE(form.Sliding());
  EXPECT_EQ(form.SlideTicks(), 0);
  EXPECT_EQ(form.Top(), kClockRestTop);

  // It must neither move the window nor start the count again.
  form.Timer2Timer();  // a tick that was already queued when the timer stopped
  EXPECT_EQ(window.top, kClockRestTop);
  EXPECT_EQ(window.chimes, 1);
}

TEST_F(ClockTest, StartOnTheWayUpComesBackDownAndChimesAgain) {
  form.StartSlide();
  ASSERT_EQ(Ticks(310), 310);
  // Tick 310 is the tenth on the way up, so the top is at 300 - 310 = -10.
  ASSERT_EQ(window.top, -10);
  // Resets the count but not the position, so the way down is only 10 pixels, while the chime and
  // the hold still follow the count.
  form.StartSlide();  // the full hour, during the slide
  EXPECT_EQ(form.SlideTicks(), 0);

  const Trace trace = RunToRest();
  ASSERT_GE(trace.tops.size(), 10u);
  EXPECT_EQ(trace.tops[9], 0) << "down again from where it was, one pixel a tick";
  EXPECT_EQ(trace.tops[8], -1);
  EXPECT_EQ(trace.chime_ticks, std::vector<int>{35}) << "the chime at the new count's tick 35";
  EXPECT_EQ(trace.tops.size(), 334u) << "the full time again: held until 300, up by 333";
  EXPECT_EQ(window.chimes, 2);
  EXPECT_EQ(window.top, kClockRestTop);
}

// The position is already 0, so only the count starts over: the clock hangs a full 300 ticks more
// and chimes a second time.
TEST_F(ClockTest, StartWhileHangingRestartsTheCount) {
  form.StartSlide();
  Ticks(200);
  form.StartSlide();
  const Trace trace = RunToRest();
  EXPECT_EQ(trace.chime_ticks, std::vector<int>{35});
  EXPECT_EQ(trace.tops.size(), 334u);
  EXPECT_EQ(trace.tops[299], 0) << "held to the new tick 300";
  EXPECT_EQ(trace.tops[300], -1);
}

TEST_F(ClockTest, MouseStartsTheSlideOnlyAtRest) {
  form.CMMouseEnter();
  ASSERT_TRUE(window.timer_on);

  // Going down, hanging, going up: the touch changes nothing.
  for (const int ticks : {20, 100, 200}) {
    Ticks(ticks);
    const int count = form.SlideTicks();
    const int top = window.top;
    form.CMMouseEnter();
    EXPECT_EQ(form.SlideTicks(), count) << "after " << ticks << " more ticks";
    EXPECT_EQ(window.top, top);
  }
  ASSERT_EQ(window.top, -20) << "on the way up";
  RunToRest();
  ASSERT_FALSE(window.timer_on);

  form.CMMouseEnter();  // at rest again
  EXPECT_TRUE(window.timer_on);
  RunToRest();
  EXPECT_EQ(window.chimes, 2) << "a slide started by the mouse chimes too";
}

TEST_F(ClockTest, HidingOrShowingLeavesASlideRunning) {
  form.StartSlide();
  Ticks(10);
  form.Hide();
  EXPECT_FALSE(window.visible);
  EXPECT_TRUE(window.timer_on);
  // Together with the first 10 this makes 40 ticks, past the chime at 35 and still within the
  // hanging phase.
  Ticks(30);
  EXPECT_EQ(window.chimes, 1) << "the chime of a hidden clock still plays";
  form.Show();
  EXPECT_TRUE(window.visible);
  EXPECT_EQ(window.top, 0);
  EXPECT_EQ(form.SlideTicks(), 40);
  RunToRest();
  EXPECT_EQ(window.top, kClockRestTop);
}

TEST_F(ClockTest, ClickAndMenu) {
  form.N1Click();
  EXPECT_EQ(owner.restored, 1);

  form.N2Click();  // "隐藏时钟(&H)" with the box ticked: unticks it, which hides the clock
  EXPECT_FALSE(owner.ClockCheckBox);
  EXPECT_FALSE(window.visible);

  // Unticking a box that is already clear changes nothing, so the form can't rely on the box alone
  // to hide it.
  form.Show();  // shown by the main window while the box is unticked
  form.N2Click();
  EXPECT_FALSE(owner.ClockCheckBox);
  EXPECT_FALSE(window.visible) << "hidden even though the box was unticked already";
}

// The form must do without an owner: the first item then has nobody to call, and the second hides
// the window directly.
TEST_F(ClockTest, WithoutOwnerTheMenuStillHides) {
  form.SetOwner(nullptr);
  form.N1Click();
  form.N2Click();
  EXPECT_FALSE(window.visible);
  EXPECT_EQ(owner.restored, 0);
}

}  // namespace
}  // namespace tavik
