#include "reminders/reminder_list.h"

#include <algorithm>
#include <iterator>
#include <map>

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
  // What is waiting to fire, and what has fired, is known by the rows' texts: they follow.
  const auto rename = [&renamed](std::vector<std::string>& cells) {
    if (cells.size() <= kTimeColumn) return;
    const auto found = renamed.find(cells[kTimeColumn]);
    if (found != renamed.end()) cells[kTimeColumn] = found->second;
  };
  for (Firing& firing : queue_) rename(firing.cells);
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

}  // namespace

std::int64_t ReminderList::NextTick(const LocalTime& now, bool clock_option) {
  const std::int64_t current = WallSeconds(now);
  if (Timer1Enabled_) return current + 1;
  std::int64_t next = current + kHour;
  if (clock_option) next = std::min(next, (current / kHour + 1) * kHour);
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
  std::vector<std::pair<std::int64_t, std::size_t>> due;  // second, row
  std::vector<Firing> missed;
  std::vector<Firing> reports;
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
    // Equal rows are told apart by how many come before them.
    const auto twin = static_cast<int>(std::count_if(
        list_.rows.begin(), list_.rows.begin() + static_cast<std::ptrdiff_t>(i),
        [&](const ListRow& row) { return row.cells == cells; }));
    for (const std::int64_t second : now.due) {
      if (!FiredBefore(second, twin, cells)) due.emplace_back(second, i);
    }
    // A row fires once for a gap, however often it fell due in it.
    std::optional<std::int64_t> first_missed;
    for (const std::int64_t second : gap.due) {
      if (!FiredBefore(second, twin, cells) && !first_missed) first_missed = second;
    }
    if (first_missed) missed.push_back({cells, LocalTimeAt(*first_missed), {}});
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::stable_sort(missed.begin(), missed.end(), [](const Firing& a, const Firing& b) {
    return WallSeconds(*a.missed) < WallSeconds(*b.missed);
  });
  std::vector<Firing> firings;
  for (const auto& [second, row] : due) firings.push_back({list_.rows[row].cells, {}, {}});
  firings.insert(firings.end(), missed.begin(), missed.end());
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
  if (firing.cells.empty()) {
    ports_.dialogs.ShowError(firing.report);
    return;
  }
  // A row deleted or changed while an earlier box was open fires no more.
  if (!IsListed(firing.cells)) return;
  ports_.window.ShowReminderPage();
  std::string message = ReminderCell(firing.cells, kMessageColumn);
  const std::string& program = ReminderCell(firing.cells, kProgramColumn);
  if (!message.empty()) {
    if (firing.missed) {
      message =
          kMissedBefore + Format()->today().Format(*firing.missed) + kMissedAfter + "\n" + message;
    }
    ports_.information.ShowInformation(message);
  }
  if (!program.empty()) ports_.shell.Open(program, "");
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
  firings.push_back({{}, {}, error});
}

}  // namespace tavik
