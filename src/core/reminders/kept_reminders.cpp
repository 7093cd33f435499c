#include "reminders/kept_reminders.h"

#include <algorithm>
#include <cstdio>

#include "base/local_time.h"

namespace tavik {
namespace {

constexpr char kLastRunKey[] = "LastRun";
constexpr char kSnoozeMinutesKey[] = "SnoozeMinutes";
constexpr char kSnoozeKey[] = "Snooze";
constexpr std::size_t kSnoozeFields = 7;  // due, first due, the five cells

// "2026-12-16 08:30:15": the same on every system, whatever its formats.
std::string WallText(std::int64_t seconds) {
  const LocalTime t = LocalTimeAt(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

std::optional<int> Digits(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<std::int64_t> ReadWallText(std::string_view text) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  const auto year = Digits(text.substr(0, 4));
  const auto month = Digits(text.substr(5, 2));
  const auto day = Digits(text.substr(8, 2));
  const auto hour = Digits(text.substr(11, 2));
  const auto minute = Digits(text.substr(14, 2));
  const auto second = Digits(text.substr(17, 2));
  if (!year || !month || !day || !hour || !minute || !second || !IsValidDate(*year, *month, *day) ||
      *hour > 23 || *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  return WallSeconds(MakeLocalTime(*year, *month, *day, *hour, *minute, *second));
}

// A snooze's fields are joined by tabs; a backslash, tab or line end within a cell is escaped.
std::string Escaped(std::string_view cell) {
  std::string text;
  for (const char c : cell) {
    switch (c) {
      case '\\':
        text += "\\\\";
        break;
      case '\t':
        text += "\\t";
        break;
      case '\r':
        text += "\\r";
        break;
      case '\n':
        text += "\\n";
        break;
      default:
        text += c;
    }
  }
  return text;
}

// The fields of a snooze's value, unescaped; nullopt for an escape that means nothing.
std::optional<std::vector<std::string>> Fields(std::string_view value) {
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\t') {
      fields.emplace_back();
    } else if (c != '\\') {
      fields.back() += c;
    } else if (++i < value.size()) {
      const char escaped = value[i];
      if (escaped == '\\') {
        fields.back() += '\\';
      } else if (escaped == 't') {
        fields.back() += '\t';
      } else if (escaped == 'r') {
        fields.back() += '\r';
      } else if (escaped == 'n') {
        fields.back() += '\n';
      } else {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
  return fields;
}

}  // namespace

bool IsSnoozeLength(int minutes) {
  return std::find(kSnoozeMinutes.begin(), kSnoozeMinutes.end(), minutes) != kSnoozeMinutes.end();
}

std::vector<std::pair<std::string, std::string>> KeptReminderValues(const KeptReminders& kept) {
  std::vector<std::pair<std::string, std::string>> values;
  if (kept.last_run) values.emplace_back(kLastRunKey, WallText(*kept.last_run));
  values.emplace_back(kSnoozeMinutesKey, std::to_string(kept.snooze_minutes));
  for (const Snooze& snooze : kept.snoozes) {
    std::string value = WallText(snooze.due) + '\t' + WallText(snooze.first_due);
    for (const std::string& cell : snooze.cells) value += '\t' + Escaped(cell);
    values.emplace_back(kSnoozeKey, std::move(value));
  }
  return values;
}

void ReadKeptReminderValue(std::string_view key, std::string_view value, KeptReminders& kept) {
  if (key == kLastRunKey) {
    if (const auto last_run = ReadWallText(value)) kept.last_run = last_run;
  } else if (key == kSnoozeMinutesKey) {
    // Only in the form it is written: "05" is kept as a line the program does not know.
    const auto minutes = Digits(value);
    if (minutes && IsSnoozeLength(*minutes) && std::to_string(*minutes) == value) {
      kept.snooze_minutes = *minutes;
    }
  } else if (key == kSnoozeKey) {
    auto fields = Fields(value);
    if (!fields || fields->size() != kSnoozeFields) return;
    const auto due = ReadWallText((*fields)[0]);
    const auto first_due = ReadWallText((*fields)[1]);
    if (!due || !first_due) return;
    kept.snoozes.push_back({{fields->begin() + 2, fields->end()}, *due, *first_due});
  }
}

}  // namespace tavik
