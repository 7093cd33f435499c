#include "reminders/reminder_list.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include "base/local_time.h"
#include "reminders/reminder_rules.h"

namespace tavik {

ReminderList::ReminderList(ReportList& list, const ReminderPorts& ports)
    : list_(list), ports_(ports), DateTimePicker1_(MakeLocalTime(2002, 9, 15, 18, 24, 10)) {}

std::shared_ptr<const TimeTextFormat> ReminderList::Format() {
  LocaleFormats formats = ports_.locale.Formats();
  if (!format_ || format_->formats() != formats) {
    format_ = std::make_shared<const TimeTextFormat>(formats);
  }
  return format_;
}

void ReminderList::SpeedButton5Click(const std::string& period, const std::string& repeat,
                                     const std::string& message, const std::string& program) {
  if (message.empty() && program.empty()) {
    ports_.dialogs.ShowMessage(kFillInMessageOrProgram);
    return;
  }
  list_.AddRow({Format()->Format(DateTimePicker1_), period, repeat, message, program});
}

void ReminderList::SpeedButton3Click(std::optional<std::size_t> selected) {
  if (!selected || *selected >= list_.rows.size()) return;
  list_.rows.erase(list_.rows.begin() + static_cast<std::ptrdiff_t>(*selected));
  list_.Changed();
}

void ReminderList::SetTimeText(std::size_t row, const std::string& text) {
  if (row >= list_.rows.size() || list_.rows[row].cells[kTimeColumn] == text) return;
  list_.rows[row].cells[kTimeColumn] = text;
  list_.Changed();
}

void ReminderList::PageControl1Change(int page) {
  Timer1Enabled_ = page == kReminderPage;
  if (Timer1Enabled_) {
    const LocalTime now = ports_.time.Now();
    DateTimePicker1_ =
        MakeLocalTime(now.year, now.month, now.day, now.hour, now.minute, now.second);
  }
}

void ReminderList::DateTimePicker1Change(int hour, int minute, int second) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return;
  DateTimePicker1_.hour = hour;
  DateTimePicker1_.minute = minute;
  DateTimePicker1_.second = second;
}

void ReminderList::Timer1Timer() {
  NowTimeLabel_ = Format()->FormatTime(ports_.time.Now());
}

namespace {

constexpr std::int64_t kHour = 3600;
// The seconds either way of now for which the rows that fired are remembered.
constexpr std::int64_t kFiredKept = 2 * 86400;
// The time of the last tick is told on when it has moved on this far.
constexpr std::int64_t kRunToldEvery = 60;

struct CellsLess {
  bool operator()(const std::vector<std::string>* a, const std::vector<std::string>* b) const {
    return *a < *b;
  }
};

// For each row, how many rows equal to it come before it: equal rows are told apart so.
std::vector<int> TwinNumbers(const std::vector<ListRow>& rows) {
  std::map<const std::vector<std::string>*, int, CellsLess> seen;
  std::vector<int> twins;
  twins.reserve(rows.size());
  for (const ListRow& row : rows) twins.push_back(seen[&row.cells]++);
  return twins;
}

}  // namespace

void ReminderList::Restore(const KeptReminders& kept) {
  last_run_ = kept.last_run;
  run_told_ = kept.last_run;
  snooze_minutes_ =
      IsSnoozeLength(kept.snooze_minutes) ? kept.snooze_minutes : kDefaultSnoozeMinutes;
  const std::int64_t oldest = WallSeconds(ports_.time.Now()) - SecondTicks::kMaxMissed;
  snoozes_.clear();
  for (const Snooze& snooze : kept.snoozes) {
    if (snooze.due >= oldest && IsListed(snooze.cells)) snoozes_.push_back(snooze);
  }
}

void ReminderList::ListChanged() {
  std::erase_if(snoozes_, [this](const Snooze& snooze) { return !IsListed(snooze.cells); });
}

void ReminderList::KeptChanged() {
  if (kept_changed) kept_changed();
}

void ReminderList::BeginTicks(bool since_last_run) {
  if (!since_last_run) snoozes_.clear();
  const LocalTime now = ports_.time.Now();
  // A time kept from the last run is told on at the first tick (what it fired is then this
  // run's); without one, a minute after the start.
  if (!run_told_) run_told_ = WallSeconds(now);
  ticks_.Begin(now, since_last_run ? last_run_ : std::nullopt);
}

void ReminderList::EndTicks() {
  last_run_ = WallSeconds(ports_.time.Now());
}

TickSeconds ReminderList::Advance() {
  const TickSeconds seconds = ticks_.Advance(ports_.time.Now());
  last_run_ = seconds.to;
  if (!run_told_ || seconds.to < *run_told_ || seconds.to - *run_told_ >= kRunToldEvery) {
    run_told_ = seconds.to;
    KeptChanged();
  }
  return seconds;
}

std::int64_t ReminderList::NextTick(const LocalTime& now, bool clock_option) {
  const std::int64_t current = WallSeconds(now);
  // The first tick comes at once: it stands for the second of the start too, and for the
  // seconds since the last run.
  if (Timer1Enabled_ || ticks_.FirstTickPending()) return current + 1;
  std::int64_t next = current + kHour;
  if (clock_option) next = std::min(next, (current / kHour + 1) * kHour);
  for (const Snooze& snooze : snoozes_) next = std::min(next, std::max(snooze.due, current + 1));
  const std::shared_ptr<const TimeTextFormat> format = Format();
  for (std::size_t i = 0; i < list_.rows.size(); ++i) {
    const std::optional<LocalTime>& time = ParsedTime(format, i);
    const std::string& text = ReminderCell(list_.rows[i].cells, kTimeColumn);
    if (!time && std::find(bad_times_.begin(), bad_times_.end(), text) == bad_times_.end()) {
      return current + 1;  // to be reported
    }
    if (!time) continue;
    // A count that can't be read is reported at the first second that some count would make
    // due, as the scan reads it; once reported, the row never falls due.
    const std::vector<std::string>& cells = list_.rows[i].cells;
    const std::string& count_text = ReminderCell(cells, kRepeatColumn);
    std::optional<int> count = ParseRepeatCount(count_text);
    if (!count && std::find(bad_counts_.begin(), bad_counts_.end(), count_text) == bad_counts_.end()) {
      count = 60;
    }
    if (!count) continue;
    const std::vector<std::int64_t> due =
        DueSeconds(*time, ReminderCell(cells, kPeriodColumn), *count, current, next);
    if (!due.empty()) next = due.front();
  }
  return next;
}

const std::optional<LocalTime>& ReminderList::ParsedTime(
    const std::shared_ptr<const TimeTextFormat>& format, std::size_t row) {
  if (parsed_format_ != format) {
    // Formats changed: everything is read again.
    parsed_.clear();
    parsed_format_ = format;
  }
  if (parsed_.size() != list_.rows.size()) parsed_.resize(list_.rows.size());
  const std::string& text = ReminderCell(list_.rows[row].cells, kTimeColumn);
  ParsedText& parsed = parsed_[row];
  if (!parsed.read || parsed.text != text) {
    parsed.read = true;
    parsed.text = text;
    parsed.time = format->Parse(text);
  }
  return parsed.time;
}

void ReminderList::Scan(const TickSeconds& seconds) {
  ForgetChangedReports();
  const std::shared_ptr<const TimeTextFormat> format = Format();
  // First decide which rows are due, then fire them: firing opens boxes that run ticks and user
  // actions inside them, so the list may then have changed.
  std::vector<std::pair<std::int64_t, Firing>> due;  // by second: on time, and snoozes
  std::vector<Firing> missed;
  std::vector<Firing> reports;
  std::vector<int> twins;  // worked out once a row is due
  for (std::size_t i = 0; i < list_.rows.size(); ++i) {
    const std::vector<std::string>& cells = list_.rows[i].cells;
    const std::optional<LocalTime>& time = ParsedTime(format, i);
    const RowCheck now = CheckReminder(time, cells, seconds.from, seconds.to);
    RowCheck gap;
    if (now.check != ReminderCheck::kBadTime && seconds.missed_from < seconds.from) {
      gap = CheckReminder(time, cells, seconds.missed_from, seconds.from);
    }
    for (const RowCheck* check : {&now, static_cast<const RowCheck*>(&gap)}) {
      if (check->check == ReminderCheck::kBadTime) {
        const std::string& text = ReminderCell(cells, kTimeColumn);
        Report(bad_times_, text, BadTimeText(text), reports);
      } else if (check->check == ReminderCheck::kBadCount) {
        const std::string& text = ReminderCell(cells, kRepeatColumn);
        Report(bad_counts_, text, BadCountText(text), reports);
      }
    }
    if (now.due.empty() && gap.due.empty()) continue;
    if (twins.empty()) twins = TwinNumbers(list_.rows);
    const int twin = twins[i];
    for (const std::int64_t second : now.due) {
      if (!FiredBefore(second, twin, cells)) {
        due.emplace_back(second, Firing{Firing::Kind::kOnTime, cells, second, true, {}, {}});
      }
    }
    // A row fires once for a gap, however often it fell due in it: as it was due last, at the
    // first second of that day's repeats (they lie within an hour). Only the recent seconds can
    // have fired before, after a clock set back.
    std::optional<std::int64_t> last_due;
    for (const std::int64_t second : gap.due) {
      if (second >= seconds.to - kFiredKept && FiredBefore(second, twin, cells)) continue;
      if (!last_due || second - *last_due >= kHour) last_due = second;
    }
    if (last_due) {
      const bool recent = seconds.to - *last_due <= kMissedProgramAge;
      missed.push_back({Firing::Kind::kMissed, cells, *last_due, recent, {}, {}});
    }
  }
  // A snooze fires once, at its second or at the first tick after it.
  const auto came_due = [&](const Snooze& snooze) { return snooze.due <= seconds.to; };
  if (std::any_of(snoozes_.begin(), snoozes_.end(), came_due)) {
    for (const Snooze& snooze : snoozes_) {
      if (!came_due(snooze)) continue;
      const Firing firing{Firing::Kind::kSnoozed, snooze.cells, snooze.first_due, false, {}, {}};
      due.emplace_back(snooze.due, firing);
    }
    std::erase_if(snoozes_, came_due);
    KeptChanged();
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::stable_sort(missed.begin(), missed.end(),
                   [](const Firing& a, const Firing& b) { return a.due < b.due; });
  std::vector<Firing> firings;
  for (auto& [second, firing] : due) firings.push_back(std::move(firing));
  const auto boxed = static_cast<std::size_t>(std::count_if(
      missed.begin(), missed.end(), [this](const Firing& f) { return HasBox(Notice(f)); }));
  if (boxed > kMostMissedBoxes) {
    firings.push_back({Firing::Kind::kMissedList, {}, 0, false, {}, std::move(missed)});
  } else {
    firings.insert(firings.end(), missed.begin(), missed.end());
  }
  firings.insert(firings.end(), reports.begin(), reports.end());
  std::erase_if(fired_, [&](const auto& fired) {
    const std::int64_t second = std::get<0>(fired);
    return second < seconds.to - kFiredKept || second > seconds.to + kFiredKept;
  });
  Enqueue(std::move(firings));
}

bool ReminderList::FiredBefore(std::int64_t second, int twin,
                               const std::vector<std::string>& cells) {
  return !fired_.emplace(second, twin, cells).second;
}

void ReminderList::Enqueue(std::vector<Firing> firings) {
  queue_.insert(queue_.end(), std::make_move_iterator(firings.begin()),
                std::make_move_iterator(firings.end()));
  if (firing_) return;  // they follow when the open box closes
  firing_ = true;
  while (!queue_.empty()) {
    const Firing firing = std::move(queue_.front());
    queue_.pop_front();
    Fire(firing);
  }
  firing_ = false;
}

void ReminderList::Fire(const Firing& firing) {
  if (firing.kind == Firing::Kind::kReport) {
    ports_.dialogs.ShowError(firing.report);
    return;
  }
  if (firing.kind == Firing::Kind::kMissedList) {
    FireMissedList(firing);
    return;
  }
  // A row deleted or changed while an earlier box was open fires no more.
  if (!IsListed(firing.cells)) return;
  ports_.window.ShowReminderPage();
  const ReminderNotice notice = Notice(firing);
  if (HasBox(notice)) {
    const int minutes = ports_.boxes.ShowReminder(notice, snooze_minutes_);
    if (minutes > 0) SnoozeFor(firing, minutes);
  }
  const std::string& program = ReminderCell(firing.cells, kProgramColumn);
  if (firing.run_program && !program.empty()) ports_.shell.Open(program, "");
}

void ReminderList::FireMissedList(const Firing& list) {
  std::set<const std::vector<std::string>*, CellsLess> rows;
  for (const ListRow& row : list_.rows) rows.insert(&row.cells);
  std::vector<const Firing*> listed;
  for (const Firing& firing : list.missed) {
    if (rows.contains(&firing.cells)) listed.push_back(&firing);
  }
  if (listed.empty()) return;
  ports_.window.ShowReminderPage();
  // The box lists those with something to say, the latest first.
  std::vector<const Firing*> boxed;
  std::copy_if(listed.begin(), listed.end(), std::back_inserter(boxed),
               [this](const Firing* firing) { return HasBox(Notice(*firing)); });
  std::stable_sort(boxed.begin(), boxed.end(),
                   [](const Firing* a, const Firing* b) { return a->due > b->due; });
  if (!boxed.empty()) {
    std::vector<ReminderNotice> notices;
    for (const Firing* firing : boxed) notices.push_back(Notice(*firing));
    const std::vector<int> minutes = ports_.boxes.ShowMissedReminders(notices, snooze_minutes_);
    for (std::size_t i = 0; i < minutes.size() && i < boxed.size(); ++i) {
      if (minutes[i] > 0) SnoozeFor(*boxed[i], minutes[i]);
    }
  }
  // Then their programs, the oldest first.
  for (const Firing* firing : listed) {
    const std::string& program = ReminderCell(firing->cells, kProgramColumn);
    if (firing->run_program && !program.empty()) ports_.shell.Open(program, "");
  }
}

ReminderNotice ReminderList::Notice(const Firing& firing) {
  ReminderNotice notice;
  notice.time = Format()->Format(LocalTimeAt(firing.due));
  notice.message = ReminderCell(firing.cells, kMessageColumn);
  if (firing.kind == Firing::Kind::kMissed) {
    notice.mark = kMissedBefore + notice.time + kMissedAfter;
  } else if (firing.kind == Firing::Kind::kSnoozed) {
    notice.mark = kSnoozedMark;
  }
  const std::string& program = ReminderCell(firing.cells, kProgramColumn);
  if (!firing.run_program && !program.empty()) {
    notice.note = (firing.kind == Firing::Kind::kSnoozed ? kSnoozedNote : kOldMissedNote) + program;
  }
  return notice;
}

bool ReminderList::HasBox(const ReminderNotice& notice) {
  return !notice.message.empty() || !notice.note.empty();
}

void ReminderList::SnoozeFor(const Firing& firing, int minutes) {
  // A row deleted or changed while its box was open is not put off: it is gone.
  if (!IsSnoozeLength(minutes) || !IsListed(firing.cells)) return;
  snooze_minutes_ = minutes;
  snoozes_.push_back(
      {firing.cells, WallSeconds(ports_.time.Now()) + std::int64_t{60} * minutes, firing.due});
  KeptChanged();
}

bool ReminderList::IsListed(const std::vector<std::string>& cells) const {
  return std::any_of(list_.rows.begin(), list_.rows.end(),
                     [&](const ListRow& row) { return row.cells == cells; });
}

bool ReminderList::HasCell(std::size_t column, const std::string& text) const {
  return std::any_of(list_.rows.begin(), list_.rows.end(), [&](const ListRow& row) {
    return column < row.cells.size() && row.cells[column] == text;
  });
}

void ReminderList::ForgetChangedReports() {
  std::erase_if(bad_times_,
                [this](const std::string& text) { return !HasCell(kTimeColumn, text); });
  std::erase_if(bad_counts_,
                [this](const std::string& text) { return !HasCell(kRepeatColumn, text); });
}

void ReminderList::Report(std::vector<std::string>& reported, const std::string& text,
                          const std::string& error, std::vector<Firing>& firings) {
  if (std::find(reported.begin(), reported.end(), text) != reported.end()) return;
  reported.push_back(text);  // now: ticks inside a box must not report it again
  firings.push_back({Firing::Kind::kReport, {}, 0, false, error, {}});
}

}  // namespace tavik
