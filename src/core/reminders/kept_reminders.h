// What of the reminders outlasts a run besides the list: when the program last ran, the length
// last chosen with "稍后提醒", and the reminders put off with it. The settings file keeps them in
// a section of its own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavik {

// The lengths "稍后提醒" offers, in minutes, in the order of its box.
inline constexpr std::array<int, 4> kSnoozeMinutes = {5, 10, 30, 60};
inline constexpr int kDefaultSnoozeMinutes = 5;
bool IsSnoozeLength(int minutes);

// A reminder put off with "稍后提醒": it fires once more at `due`, unless its row has been
// deleted or changed by then.
struct Snooze {
  std::vector<std::string> cells;  // its row, as the list held it
  std::int64_t due = 0;            // when it fires again, in wall seconds
  std::int64_t first_due = 0;      // when the reminder fell due at first (its box says so)

  friend bool operator==(const Snooze&, const Snooze&) = default;
};

struct KeptReminders {
  // The last second at which the program ran: what fell due after it fires at the next start.
  std::optional<std::int64_t> last_run;
  int snooze_minutes = kDefaultSnoozeMinutes;
  std::vector<Snooze> snoozes;

  friend bool operator==(const KeptReminders&, const KeptReminders&) = default;
};

// The name of the settings file's section, and its "key=value" pairs in the file's order.
inline constexpr char kKeptRemindersSection[] = "Reminders";
std::vector<std::pair<std::string, std::string>> KeptReminderValues(const KeptReminders& kept);
// Reads one pair of the section into `kept`; a value that can't be read leaves `kept` as it was.
// A snooze read is added to those `kept` holds: the caller empties them at the section's start.
void ReadKeptReminderValue(std::string_view key, std::string_view value, KeptReminders& kept);

}  // namespace tavik
