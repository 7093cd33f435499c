// The user's date and time formats, as the regional settings give them.
#pragma once

#include <array>
#include <string>

namespace tavik {

// Format pictures in the notation of the regional settings: "yyyy/M/d", "M/d/yyyy" for dates,
// "H:mm:ss", "h:mm:ss tt" for times; quoted text is literal. A ':' in the time picture stands for
// the time separator.
struct LocaleFormats {
  std::string short_date;                     // the short date picture
  std::string long_time;                      // the long time picture
  std::string time_separator;                 // e.g. ":"
  std::string am;                             // the designator before noon, e.g. "AM", "上午"
  std::string pm;                             // the designator from noon on, e.g. "PM", "下午"
  std::array<std::string, 12> month_names{};  // January first, for "MMMM"
  std::array<std::string, 12> abbrev_month_names{};  // for "MMM"
  std::array<std::string, 7> day_names{};            // Monday first, for "dddd"
  std::array<std::string, 7> abbrev_day_names{};     // for "ddd"

  friend bool operator==(const LocaleFormats&, const LocaleFormats&) = default;
};

class LocaleSettings {
 public:
  virtual ~LocaleSettings() = default;
  // The user's current settings; they may change while the program runs.
  virtual LocaleFormats Formats() const = 0;
};

}  // namespace tavik
