#include "reminders/reminder_list.h"

#include <algorithm>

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

void ReminderList::Timer2Timer(bool clock_option) {
  ForgetChangedReports();
  const std::vector<LocalTime> seconds = ticks_.Advance(ports_.time.Now());
  if (seconds.empty()) return;
  const std::shared_ptr<const TimeTextFormat> format = Format();
  for (const LocalTime& second : seconds) {
    if (clock_option && second.minute == 0 && second.second == 0) ports_.clock.StartSlide();
    ScanSecond(format, second);
  }
}

const std::optional<LocalTime>& ReminderList::ParsedTime(const TimeTextFormat& format,
                                                         std::size_t row) {
  const std::string& text = ReminderCell(list_.rows[row].cells, kTimeColumn);
  ParsedText& parsed = parsed_[row];
  if (!parsed.read || parsed.text != text) {
    parsed.read = true;
    parsed.text = text;
    parsed.time = format.Parse(text);
  }
  return parsed.time;
}

void ReminderList::ScanSecond(const std::shared_ptr<const TimeTextFormat>& format,
                              const LocalTime& second) {
  if (parsed_format_ != format) {
    // Formats changed: everything is read again.
    parsed_.clear();
    parsed_format_ = format;
  }
  parsed_.resize(list_.rows.size());
  // First decide against this second which rows are due, then fire them. Firing opens boxes
  // that run ticks and user actions inside them, so the list may then have changed: a due row
  // fires only while the list still holds it.
  std::vector<std::vector<std::string>> due;
  ReminderCheck error = ReminderCheck::kNotDue;
  std::string bad_text;
  for (std::size_t i = 0; i < list_.rows.size(); ++i) {
    const ListRow& row = list_.rows[i];
    const ReminderCheck check = CheckReminder(ParsedTime(*format, i), row.cells, second);
    if (check == ReminderCheck::kDue) {
      due.push_back(row.cells);
    } else if (check == ReminderCheck::kBadTime || check == ReminderCheck::kBadCount) {
      error = check;
      bad_text =
          ReminderCell(row.cells, check == ReminderCheck::kBadTime ? kTimeColumn : kRepeatColumn);
      break;
    }
  }
  for (std::size_t i = 0; i < due.size(); ++i) {
    if (i > 0 && !IsListed(due[i])) continue;
    Fire(due[i]);
  }
  if (error == ReminderCheck::kBadTime) {
    if (due.empty() || HasCell(kTimeColumn, bad_text)) {
      Report(bad_times_, bad_text, BadTimeText(bad_text));
    }
  } else if (error == ReminderCheck::kBadCount) {
    if (due.empty() || HasCell(kRepeatColumn, bad_text)) {
      Report(bad_counts_, bad_text, BadCountText(bad_text));
    }
  }
}

void ReminderList::Fire(const std::vector<std::string>& cells) {
  ports_.window.ShowReminderPage();
  const std::string& message = ReminderCell(cells, kMessageColumn);
  const std::string& program = ReminderCell(cells, kProgramColumn);
  if (!message.empty()) ports_.information.ShowInformation(message);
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
                          const std::string& error) {
  if (std::find(reported.begin(), reported.end(), text) != reported.end()) return;
  reported.push_back(text);  // before the box: ticks inside it must not report it again
  ports_.dialogs.ShowError(error);
}

}  // namespace tavik
