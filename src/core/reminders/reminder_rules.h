// When a reminder is due: the period tests, the repeat count and the test of one row against one
// second.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/time.h"
#include "reminders/time_text.h"

namespace tavik {

// The period box's texts, in its order.
inline constexpr std::array<const char*, 5> kPeriodTexts = {"当次有效", "每天一次", "每周一次",
                                                            "每月一次", "每年一次"};
inline constexpr char kOnceOnly[] = "当次有效";
inline constexpr char kDaily[] = "每天一次";
inline constexpr char kWeekly[] = "每周一次";
inline constexpr char kMonthly[] = "每月一次";
inline constexpr char kYearly[] = "每年一次";
// The repeat box's texts.
inline constexpr std::array<const char*, 5> kRepeatTexts = {"1", "2", "3", "4", "5"};

// The columns of the reminder list.
enum ReminderColumn : std::size_t {
  kTimeColumn = 0,
  kPeriodColumn = 1,
  kRepeatColumn = 2,
  kMessageColumn = 3,
  kProgramColumn = 4,
  kReminderColumns = 5,
};

// A cell of a row, empty where the row has none.
const std::string& ReminderCell(const std::vector<std::string>& cells, std::size_t column);

// The repeat count: a signed decimal whole number, leading blanks and a sign allowed, nothing
// after the digits. nullopt for any other text (an empty one too) or one beyond the range of
// int.
std::optional<int> ParseRepeatCount(std::string_view text);

// Whether a reminder dated `reminder` is for the day `day` by its period (the hours, minutes and
// seconds of both are not looked at):
// - "每周一次": every week, on the weekday of its date;
// - "每月一次": every month, on the day of the month of its date; in a month that lacks that day,
//   on its last day;
// - "每年一次": every year, on the month and day of its date; 29 February is 28 February in the
//   other years;
// - "当次有效": its own day only;
// - "每天一次", and any text other than these: every day.
bool PeriodTestPasses(std::string_view period, const LocalTime& reminder, const LocalTime& day);

// The seconds in (from, to] at which a reminder dated `reminder` falls due (wall seconds, see
// WallSeconds), oldest first: on each day its period passes, at its hour, in the minutes from its
// minute on, `count` of them but none past the hour ("当次有效": its own minute only), at its
// second. A count below 1 never falls due.
std::vector<std::int64_t> DueSeconds(const LocalTime& reminder, std::string_view period, int count,
                                     std::int64_t from, std::int64_t to);

enum class ReminderCheck {
  kNotDue,
  kDue,
  kBadTime,   // the time text is not a date and time
  kBadCount,  // the repeat count is not a whole number
};

struct RowCheck {
  ReminderCheck check = ReminderCheck::kNotDue;
  std::vector<std::int64_t> due;  // kDue: the seconds, oldest first
};

// Tests one row of the reminder list (its cells, caption first) for the seconds in (from, to];
// `reminder` is what the time format read from its time text. The repeat count is read only
// where the period and the hour give the reminder a second in the window with the largest count.
RowCheck CheckReminder(const std::optional<LocalTime>& reminder,
                       const std::vector<std::string>& cells, std::int64_t from, std::int64_t to);
// One row against the one second `now`.
ReminderCheck CheckReminder(const TimeTextFormat& format, const std::vector<std::string>& cells,
                            const LocalTime& now);

// The texts of the conversion errors as the error box shows them.
std::string BadTimeText(const std::string& text);
std::string BadCountText(const std::string& text);

}  // namespace tavik
