#include "app/reminder_formats_section.h"

#include <array>
#include <utility>
#include <vector>

namespace tavik {
namespace {

constexpr std::pair<const char*, std::string LocaleFormats::*> kTexts[] = {
    {"ShortDate", &LocaleFormats::short_date},
    {"LongTime", &LocaleFormats::long_time},
    {"TimeSeparator", &LocaleFormats::time_separator},
    {"AM", &LocaleFormats::am},
    {"PM", &LocaleFormats::pm},
};
constexpr std::pair<const char*, std::array<std::string, 12> LocaleFormats::*> kMonthNames[] = {
    {"Months", &LocaleFormats::month_names},
    {"ShortMonths", &LocaleFormats::abbrev_month_names},
};
constexpr std::pair<const char*, std::array<std::string, 7> LocaleFormats::*> kDayNames[] = {
    {"Days", &LocaleFormats::day_names},
    {"ShortDays", &LocaleFormats::abbrev_day_names},
};

void Value(std::string& text, std::string_view key, std::string_view value) {
  text.append(key).append("=").append(value).append("\r\n");
}

template <std::size_t N>
std::string Joined(const std::array<std::string, N>& names) {
  std::string joined;
  for (std::size_t i = 0; i < N; ++i) joined.append(i == 0 ? "" : "\t").append(names[i]);
  return joined;
}

// Tab-separated names; a list of another length changes nothing.
template <std::size_t N>
void ReadNames(std::string_view value, std::array<std::string, N>& names) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t tab = value.find('\t', start);
    parts.push_back(value.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (parts.size() != N) return;
  for (std::size_t i = 0; i < N; ++i) names[i] = std::string(parts[i]);
}

}  // namespace

void FormatReminderFormats(std::string& text, const std::optional<LocaleFormats>& formats) {
  if (!formats) return;
  text.append("[").append(kReminderFormatsSection).append("]\r\n");
  for (const auto& [key, member] : kTexts) Value(text, key, (*formats).*member);
  for (const auto& [key, member] : kMonthNames) Value(text, key, Joined((*formats).*member));
  for (const auto& [key, member] : kDayNames) Value(text, key, Joined((*formats).*member));
}

void ParseReminderFormatsLine(std::string_view key, std::string_view value,
                              LocaleFormats& formats) {
  for (const auto& [name, member] : kTexts) {
    if (key == name) formats.*member = std::string(value);
  }
  for (const auto& [name, member] : kMonthNames) {
    if (key == name) ReadNames(value, formats.*member);
  }
  for (const auto& [name, member] : kDayNames) {
    if (key == name) ReadNames(value, formats.*member);
  }
}

bool ReminderFormatsUsable(const LocaleFormats& formats) {
  return !formats.short_date.empty() && !formats.long_time.empty();
}

}  // namespace tavik
