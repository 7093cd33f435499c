// The program's tick: when it comes, and what it does on the full hour.
#include <gtest/gtest.h>

#include "app/hotkey_form.h"
#include "base/local_time.h"
#include "fake_ports.h"

namespace tavik {
namespace {

using testing::TempDir;

class TickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake.time.Set(2026, 12, 16, 8, 20, 30);
    form.FormCreate(PathToUtf8(dir.path() / "TavikHotkey.exe"), {});
  }
  void TickAt(int hour, int minute, int second) {
    fake.time.Set(2026, 12, 16, hour, minute, second);
    form.Timer2Timer();
  }
  LocalTime Planned() const { return fake.window.ticks.back(); }

  TempDir dir;
  testing::FakePorts fake;
  TTavikHotKeyForm form{fake.ports()};
};

TEST_F(TickTest, TheFullHourSlidesTheClockWithTheOptionAndNotOverAFullScreenWindow) {
  TickAt(8, 59, 59);
  TickAt(9, 0, 1);  // a little late: 9:00:00 is caught up
  TickAt(9, 0, 1);
  EXPECT_EQ(fake.clock.slides, 1);

  form.options.ClockCheckBox = false;
  TickAt(9, 59, 59);
  TickAt(10, 0, 0);
  EXPECT_EQ(fake.clock.slides, 1);
  form.options.ClockCheckBox = true;

  fake.desktop.full_screen = true;  // a film, a game, a presentation
  TickAt(11, 0, 0);
  EXPECT_EQ(fake.clock.slides, 1);
  fake.desktop.full_screen = false;

  TickAt(11, 30, 0);
  TickAt(12, 30, 0);  // asleep over 12:00: the hour is not caught up
  EXPECT_EQ(fake.clock.slides, 1);
  TickAt(13, 0, 0);
  EXPECT_EQ(fake.clock.slides, 2);
  TickAt(13, 0, 2);  // the next tick, a little late: the hour has had its slide
  EXPECT_EQ(fake.clock.slides, 2);
}

// The tick comes each second only while something needs every second; otherwise at the next
// moment something is due, planned anew when that may have changed.
TEST_F(TickTest, TheTickIsPlannedForTheNextMomentSomethingIsDue) {
  ASSERT_FALSE(fake.window.ticks.empty());
  EXPECT_EQ(Planned(), MakeLocalTime(2026, 12, 16, 9, 0, 0));  // the clock's full hour
  form.options.ClockCheckBox = false;
  form.ClockCheckBoxClick();
  EXPECT_EQ(Planned(), MakeLocalTime(2026, 12, 16, 9, 20, 30));  // an hour on

  // A reminder added is planned at once; a tick plans the next one.
  form.ListView3.AddRow({"2026/12/16 8:25:00", "每天一次", "2", "喝水", ""});
  EXPECT_EQ(Planned(), MakeLocalTime(2026, 12, 16, 8, 25, 0));
  TickAt(8, 25, 0);
  EXPECT_EQ(Planned(), MakeLocalTime(2026, 12, 16, 8, 26, 0));

  // The reminder page shows the time: each second.
  form.reminders.PageControl1Change(kReminderPage);
  form.PlanTick();
  EXPECT_EQ(Planned(), MakeLocalTime(2026, 12, 16, 8, 25, 1));
  form.reminders.PageControl1Change(kHotkeyPage);
  form.PlanTick();
  EXPECT_EQ(Planned(), MakeLocalTime(2026, 12, 16, 8, 26, 0));

  // The shell refuses the tray icon: each second while it is tried again.
  fake.tray.refuse = true;
  form.presentation.Start(true, false);
  EXPECT_EQ(Planned(), MakeLocalTime(2026, 12, 16, 8, 25, 1));
}

// A logon whose taskbar is not ready yet: the icon is tried again each second through the
// minute the help page promises, and no longer.
TEST_F(TickTest, ARefusedTrayIconIsTriedEachSecondForAMinute) {
  fake.tray.refuse = true;
  form.presentation.Start(true, false);
  const std::int64_t start = WallSeconds(fake.time.now);
  std::int64_t last_try = start;
  while (WallSeconds(Planned()) <= start + 180) {
    fake.time.now = Planned();
    const int tries = fake.tray.added;
    form.Timer2Timer();
    if (fake.tray.added != tries) last_try = WallSeconds(fake.time.now);
  }
  EXPECT_EQ(fake.tray.added, 1 + 60);
  EXPECT_EQ(last_try - start, 60);
  EXPECT_FALSE(fake.tray.present);
}

}  // namespace
}  // namespace tavik
