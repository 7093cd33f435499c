/*
 * Works out at which seconds a reminder row falls due and whether its texts can be read.
 * CheckReminder first asks DueSeconds with the largest count and reads the row's own count only if
 * that finds a second; DueSeconds in turn puts the days of the window to PeriodTestPasses. Windows
 * leave out their start and include their end, so adjoining ones neither overlap nor miss a
 * second.
 */
#include "reminders/reminder_rules.h"

#include <algorithm>
#include <limits>

#include "base/local_time.h"

namespace tavik {
const std::string& ReminderCell(const std::vector<std::string>& cells, std::size_t column) {
  // Static, so that the reference returned for a missing column outlives the call.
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
    // One above the int maximum is let through because "-2147483648" fits an int; the check after
    // the sign rejects the positive one. Stopping here also keeps a long row of digits from
    // overflowing `value`.
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

bool PeriodTestPasses(std::string_view period, const LocalTime& r, const LocalTime& day) {
  // The day of the month that stands for `wanted` in a month of `length` days.
  const auto in_month = [](int wanted, int length) { return std::min(wanted, length); };
  if (period == kOnceOnly) return r.year == day.year && r.month == day.month && r.day == day.day;
  if (period == kWeekly) {
    // The weekday is worked out from the date, so the day_of_week fields are not relied on.
    return DayOfWeek(r.year, r.month, r.day) == DayOfWeek(day.year, day.month, day.day);
  }
  // A reminder dated the 31st passes on 30 April, as min(31, 30) is 30.
  if (period == kMonthly) return day.day == in_month(r.day, DaysInMonth(day.year, day.month));
  if (period == kYearly) {
    return day.month == r.month && day.day == in_month(r.day, DaysInMonth(day.year, day.month));
  }
  return true;
}

std::vector<std::int64_t> DueSeconds(const LocalTime& r, std::string_view period, int count,
                                     std::int64_t from, std::int64_t to) {
  constexpr std::int64_t kDay = 86400;
  std::vector<std::int64_t> due;
  if (count < 1 || to <= from) return due;
  // At 09:58:30 a count of 5 becomes min(5, 2) = 2, giving seconds 35910 and 35970 of the day.
  // Staying within the hour also means that no repeat runs past midnight.
  const int repeats = period == kOnceOnly ? 1 : std::min(count, 60 - r.minute);
  const std::int64_t time_of_day = r.hour * 3600 + r.minute * 60 + r.second;
  // All due seconds of a day lie within it: the days from that of `from + 1` to that of `to`.
  const std::int64_t first_day = (from + 1) / kDay - ((from + 1) % kDay < 0);
  // Division rounds toward zero, so a negative remainder takes one day off: second -1 belongs to
  // day -1, not day 0.
  const std::int64_t last_day = to / kDay - (to % kDay < 0);
  for (std::int64_t day = first_day; day <= last_day; ++day) {
    if (!PeriodTestPasses(period, r, LocalTimeAt(day * kDay))) continue;
    for (int k = 0; k < repeats; ++k) {
      const std::int64_t second = day * kDay + time_of_day + 60 * k;
      if (second > from && second <= to) due.push_back(second);
    }
  }
  return due;
}

RowCheck CheckReminder(const std::optional<LocalTime>& reminder,
                       const std::vector<std::string>& cells, std::int64_t from, std::int64_t to) {
  if (!reminder) return {ReminderCheck::kBadTime, {}};
  const std::string& period = ReminderCell(cells, kPeriodColumn);
  // The count is read only where it can matter: with the largest count that the hour allows,
  // some second of the window would be due.
  if (DueSeconds(*reminder, period, 60, from, to).empty()) return {};
  const std::optional<int> count = ParseRepeatCount(ReminderCell(cells, kRepeatColumn));
  if (!count) return {ReminderCheck::kBadCount, {}};
  std::vector<std::int64_t> due = DueSeconds(*reminder, period, *count, from, to);
  // A 10:00:00 reminder with a count of 1 gets this far at 10:05:00, since a count of 60 would
  // reach it, and turns out not to be due.
  if (due.empty()) return {};
  return {ReminderCheck::kDue, std::move(due)};
}

ReminderCheck CheckReminder(const TimeTextFormat& format, const std::vector<std::string>& cells,
                            const LocalTime& now) {
  const std::int64_t second = WallSeconds(now);
  // The start is left out, so this window holds just the one second.
  return CheckReminder(format.Parse(ReminderCell(cells, kTimeColumn)), cells, second - 1, second)
      .check;
}

std::string BadTimeText(const std::string& text) {
  return "'" + text + "' is not a valid date and time.";
}

std::string BadCountText(const std::string& text) {
  return "'" + text + "' is not a valid integer value.";
}

}  // namespace tavik
