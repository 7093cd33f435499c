// One tick of the reminder scan over a long list, with the plan of the next tick: every row's
// time text read back and tested twice.
#include <benchmark/benchmark.h>

#include "fake_time.h"
#include "fakes.h"
#include "reminders/reminder_list.h"
#include "reminders/reminder_rules.h"

namespace {

using namespace tavik;

void ScanTick(benchmark::State& state, LocaleFormats formats, const char* label) {
  ReportList list(5);
  testing::FakeLocalClock wall;
  testing::FakeLocale locale;
  locale.formats = formats;
  testing::FakeReminderWindow window;
  testing::FakeShell shell;
  ReminderList reminders(list, {wall, locale, window, window, window, shell});
  // Rows at every minute of the afternoon, all periods; the clock runs in the morning (back to
  // 8:00 before it reaches noon), so none fires and every row is read and tested.
  const TimeTextFormat format(formats);
  for (int64_t i = 0; i < state.range(0); ++i) {
    const LocalTime t = MakeLocalTime(2026, 1 + i % 12, 1 + i % 28, 12 + i % 12, i % 60, i % 59);
    list.AddRow({format.Format(t), kPeriodTexts[i % 5], "3", "提醒 " + std::to_string(i), ""});
  }
  wall.Set(2026, 12, 16, 8, 0, 0);
  for (auto _ : state) {
    wall.Advance(1);
    if (wall.now.hour == 11) wall.Set(2026, 12, 16, 8, 0, 0);
    reminders.Scan(reminders.Advance());
    benchmark::DoNotOptimize(reminders.NextTick(wall.now, true));
  }
  if (!window.log.empty()) state.SkipWithError(("unexpected " + window.log.front()).c_str());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetLabel(label);
}

void ScanTickZhCn(benchmark::State& state) {
  ScanTick(state, testing::ZhCnFormats(), "zh-CN");
}
void ScanTickEnUs(benchmark::State& state) {
  ScanTick(state, testing::EnUsFormats(), "en-US");
}
BENCHMARK(ScanTickZhCn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanTickEnUs)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Boxes that the user answers at once, counting what they list.
class CountingBoxes : public ReminderBoxes {
 public:
  int ShowReminder(const ReminderNotice&, int) override {
    ++shown;
    return 0;
  }
  std::vector<int> ShowMissedReminders(const std::vector<ReminderNotice>& notices, int) override {
    listed += static_cast<std::int64_t>(notices.size());
    return std::vector<int>(notices.size(), 0);
  }
  std::int64_t shown = 0;
  std::int64_t listed = 0;
};

// The first start after a week away: the first tick finds the week since the last run, every
// row's week of due seconds is worked out and each row due in it fires once, all in one box.
void StartAfterAWeek(benchmark::State& state) {
  ReportList list(5);
  testing::FakeLocalClock wall;
  testing::FakeLocale locale;
  testing::FakeReminderWindow window;
  testing::FakeShell shell;
  CountingBoxes boxes;
  const TimeTextFormat format(locale.formats);
  for (int64_t i = 0; i < state.range(0); ++i) {
    const LocalTime t = MakeLocalTime(2026, 12, 1 + i % 28, i % 24, i % 60, i % 59);
    list.AddRow({format.Format(t), kPeriodTexts[i % 5], "3", "提醒 " + std::to_string(i), ""});
  }
  const LocalTime start = MakeLocalTime(2026, 12, 16, 8, 0, 0);
  for (auto _ : state) {
    wall.now = start;
    ReminderList reminders(list, {wall, locale, window, boxes, window, shell});
    reminders.Restore({WallSeconds(start) - 7 * 86400, kDefaultSnoozeMinutes, {}});
    reminders.BeginTicks();
    wall.Advance(1);
    reminders.Scan(reminders.Advance());
  }
  if (boxes.listed == 0) state.SkipWithError("nothing was missed");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(StartAfterAWeek)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
