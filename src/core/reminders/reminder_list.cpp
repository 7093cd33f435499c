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

std::shared_ptr<const TimeTextReader> ReminderList::Format() {
  LocaleFormats formats = ports_.locale.Formats();
  if (!format_ || today_formats_ != formats) {
    format_ = std::make_shared<const TimeTextReader>(formats, list_formats_);
    today_formats_ = std::move(formats);
  }
  return format_;
}

void ReminderList::SetListFormats(const std::optional<LocaleFormats>& formats) {
  if (list_formats_ == formats) return;
  list_formats_ = formats;
  format_.reset();  // read everything again with them
}

std::string ReminderList::ShownTimeText(std::size_t row) {
  if (row >= list_.rows.size()) return {};
  const std::shared_ptr<const TimeTextReader> format = Format();
  const ParsedText& parsed = ParsedTime(format, row);
  if (!parsed.time || parsed.today) return parsed.text;
  return format->today().Format(*parsed.time);
}

TimeTextRewrite ReminderList::TimeTextsForWriting() {
  const std::shared_ptr<const TimeTextReader> format = Format();
  TimeTextRewrite rewrite{{}, today_formats_};
  for (std::size_t i = 0; i < list_.rows.size(); ++i) {
    const ParsedText& parsed = ParsedTime(format, i);
    if (parsed.time && !parsed.today) {
      rewrite.texts.emplace_back(i, format->today().Format(*parsed.time));
    }
  }
  return rewrite;
}

ReportList ReminderList::Rewritten(const TimeTextRewrite& rewrite) const {
  ReportList list(list_.columns);
  list.rows = list_.rows;
  for (const auto& [row, text] : rewrite.texts) {
    if (row < list.rows.size()) list.rows[row].cells[kTimeColumn] = text;
  }
  return list;
}

void ReminderList::TimeTextsWritten(const TimeTextRewrite& rewrite) {
  std::map<std::string, std::string> renamed;  // old text, new text
  for (const auto& [row, text] : rewrite.texts) {
    if (row >= list_.rows.size()) continue;
    std::string& cell = list_.rows[row].cells[kTimeColumn];
    renamed.emplace(cell, text);
    cell = text;
  }
  // What is waiting to fire, what has fired and what is put off is known by the rows' texts:
  // they follow. (The settings, with the snoozes, are written after the list.)
  const auto rename = [&renamed](std::vector<std::string>& cells) {
    if (cells.size() <= kTimeColumn) return;
    const auto found = renamed.find(cells[kTimeColumn]);
    if (found != renamed.end()) cells[kTimeColumn] = found->second;
  };
  for (Firing& firing : queue_) {
    rename(firing.cells);
    for (Firing& missed : firing.missed) rename(missed.cells);
  }
  for (Snooze& snooze : snoozes_) rename(snooze.cells);
  if (!renamed.empty()) {
    decltype(fired_) fired;
    for (auto [second, twin, cells] : fired_) {
      rename(cells);
      fired.emplace(second, twin, std::move(cells));
    }
    fired_ = std::move(fired);
  }
  // An empty list has no formats to keep.
  SetListFormats(list_.rows.empty() ? std::nullopt : std::optional(rewrite.formats));
}

void ReminderList::SpeedButton5Click(const std::string& period, const std::string& repeat,
                                     const std::string& message, const std::string& program) {
  if (message.empty() && program.empty()) {
    ports_.dialogs.ShowMessage(kFillInMessageOrProgram);
    return;
  }
  list_.AddRow({Format()->today().Format(DateTimePicker1_), period, repeat, message, program});
}

void ReminderList::SpeedButton3Click(std::optional<std::size_t> selected) {
  if (!selected || *selected >= list_.rows.size()) return;
  list_.rows.erase(list_.rows.begin() + static_cast<std::ptrdiff_t>(*selected));
  list_.Changed();
}

void ReminderList::SetTimeText(std::size_t row, const std::string& text) {
  if (row >= list_.rows.size() || list_.rows[row].cells[kTimeColumn] == text) return;
  if (text == ShownTimeText(row)) return;  // the text as the list shows it: nothing changed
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
  NowTimeLabel_ = Format()->today().FormatTime(ports_.time.Now());
}

namespace {

constexpr std::int64_t kHour = 3600;
// The seconds either way of now for which the rows that fired are remembered.
constexpr std::int64_t kFiredKept = 2 * 86400;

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

std::int64_t ReminderList::NextTick(const LocalTime& now, bool clock_option) {
  const std::int64_t current = WallSeconds(now);
  // The first tick comes at once: it stands for the second of the start too, and for the
  // seconds since the last run.
  if (Timer1Enabled_ || ticks_.FirstTickPending()) return current + 1;
  std::int64_t next = current + kHour;
  if (clock_option) next = std::min(next, (current / kHour + 1) * kHour);
  for (const Snooze& snooze : snoozes_) next = std::min(next, std::max(snooze.due, current + 1));
  const std::shared_ptr<const TimeTextReader> format = Format();
  for (std::size_t i = 0; i < list_.rows.size(); ++i) {
    const std::optional<LocalTime>& time = ParsedTime(format, i).time;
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

const ReminderList::ParsedText& ReminderList::ParsedTime(
    const std::shared_ptr<const TimeTextReader>& format, std::size_t row) {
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
    const std::optional<TimeTextReader::Reading> reading = format->Read(text);
    parsed.time = reading ? std::optional(reading->time) : std::nullopt;
    parsed.today = !reading || reading->today;
  }
  return parsed;
}

void ReminderList::Scan(const TickSeconds& seconds) {
  ForgetChangedReports();
  const std::shared_ptr<const TimeTextReader> format = Format();
  // First decide which rows are due, then fire them: firing opens boxes that run ticks and user
  // actions inside them, so the list may then have changed.
  std::vector<std::pair<std::int64_t, Firing>> due;  // by second: on time, and snoozes
  std::vector<Firing> missed;
  std::vector<Firing> reports;
  std::vector<int> twins;  // worked out once a row is due
  for (std::size_t i = 0; i < list_.rows.size(); ++i) {
    const std::vector<std::string>& cells = list_.rows[i].cells;
    const std::optional<LocalTime>& time = ParsedTime(format, i).time;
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
  if (ended_ && !quiet_) return;  // after the end nothing fires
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
  if (firing.run_program && !quiet_ && !program.empty()) {
    ports_.shell.Open({.file = program, .split = true});
  }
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
    if (firing->run_program && !quiet_ && !program.empty()) {
      ports_.shell.Open({.file = program, .split = true});
    }
  }
}

ReminderNotice ReminderList::Notice(const Firing& firing) {
  ReminderNotice notice;
  notice.time = Format()->today().Format(LocalTimeAt(firing.due));
  notice.message = ReminderCell(firing.cells, kMessageColumn);
  if (firing.kind == Firing::Kind::kMissed) {
    notice.mark = kMissedBefore + notice.time + kMissedAfter;
  } else if (firing.kind == Firing::Kind::kSnoozed) {
    notice.mark = kSnoozedMark;
  }
  const std::string& program = ReminderCell(firing.cells, kProgramColumn);
  if (!program.empty() && !firing.run_program) {
    notice.note = (firing.kind == Firing::Kind::kSnoozed ? kSnoozedNote : kOldMissedNote) + program;
  } else if (!program.empty() && quiet_) {
    notice.note = kSessionEndNote + program;
  }
  return notice;
}

bool ReminderList::HasBox(const ReminderNotice& notice) {
  return !notice.message.empty() || !notice.note.empty();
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
