// When a reminder is due: the period tests, the repeat count and the test of one row against one
// second.
#pragma once

#include <array>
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

// The period test of `period` for a reminder at `reminder` at the moment `now`. A text other
// than the four tested ones passes always, as "每天一次" does.
bool PeriodTestPasses(std::string_view period, const LocalTime& reminder, const LocalTime& now);

enum class ReminderCheck {
  kNotDue,
  kDue,
  kBadTime,   // the time text is not a date and time
  kBadCount,  // the repeat count is not a whole number
};

// Tests one row of the reminder list (its cells, caption first) against the second `now`.
// The repeat count is read only once the period, the hour and the minute allow the reminder.
ReminderCheck CheckReminder(const TimeTextFormat& format, const std::vector<std::string>& cells,
                            const LocalTime& now);
// The same with the row's time text already read: `reminder` is what the format read from it.
ReminderCheck CheckReminder(const std::optional<LocalTime>& reminder,
                            const std::vector<std::string>& cells, const LocalTime& now);

// The texts of the conversion errors as the error box shows them.
std::string BadTimeText(const std::string& text);
std::string BadCountText(const std::string& text);

}  // namespace tavik
