#include "reminders/reminder_rules.h"

#include <limits>

#include "base/local_time.h"

namespace tavik {
const std::string& ReminderCell(const std::vector<std::string>& cells, std::size_t column) {
  static const std::string kEmpty;
  return column < cells.size() ? cells[column] : kEmpty;
}

std::optional<int> ParseRepeatCount(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  if (pos == text.size()) return std::nullopt;
  long long value = 0;
  for (; pos < text.size(); ++pos) {
    if (text[pos] < '0' || text[pos] > '9') return std::nullopt;
    value = value * 10 + (text[pos] - '0');
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

bool PeriodTestPasses(std::string_view period, const LocalTime& r, const LocalTime& n) {
  if (period == kOnceOnly) {
    return r.year == n.year && r.month == n.month && r.day == n.day && r.hour == n.hour &&
           r.minute == n.minute;
  }
  if (period == kWeekly) {
    return r.year == n.year &&
           DayOfWeek(r.year, r.month, r.day) == DayOfWeek(n.year, n.month, n.day);
  }
  if (period == kMonthly) return r.year == n.year && r.month == n.month;
  if (period == kYearly) return r.year == n.year;
  return true;
}

ReminderCheck CheckReminder(const TimeTextFormat& format, const std::vector<std::string>& cells,
                            const LocalTime& now) {
  return CheckReminder(format.Parse(ReminderCell(cells, kTimeColumn)), cells, now);
}

ReminderCheck CheckReminder(const std::optional<LocalTime>& reminder,
                            const std::vector<std::string>& cells, const LocalTime& now) {
  if (!reminder) return ReminderCheck::kBadTime;
  const LocalTime& r = *reminder;
  if (!PeriodTestPasses(ReminderCell(cells, kPeriodColumn), r, now)) return ReminderCheck::kNotDue;
  if (r.hour != now.hour || r.minute > now.minute) return ReminderCheck::kNotDue;
  const std::optional<int> count = ParseRepeatCount(ReminderCell(cells, kRepeatColumn));
  if (!count) return ReminderCheck::kBadCount;
  if (now.minute - r.minute >= *count) return ReminderCheck::kNotDue;
  if (r.second != now.second) return ReminderCheck::kNotDue;
  return ReminderCheck::kDue;
}

std::string BadTimeText(const std::string& text) {
  return "'" + text + "' is not a valid date and time.";
}

std::string BadCountText(const std::string& text) {
  return "'" + text + "' is not a valid integer value.";
}

}  // namespace tavik
