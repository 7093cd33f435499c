// The time text: a reminder's date and time as the list shows it, written in the user's short
// date and long time formats, and read back under the same settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/locale.h"
#include "ports/time.h"

namespace tavik {

// The date that a time text without a date stands for: 30 December 1899, day zero of the
// date-time scale.
inline constexpr int kDayZeroYear = 1899;
inline constexpr int kDayZeroMonth = 12;
inline constexpr int kDayZeroDay = 30;

// The user's formats made ready for writing and reading time texts. Every text that Format and
// FormatTime write reads back with Parse to the same moment, to the second. For that:
// - the year is always written in full (at least four digits), also where the picture has
//   "yy";
// - minutes and seconds always have two digits;
// - a picture without seconds gets them after the minutes, and a 12-hour picture whose
//   designators can't tell morning from afternoon (none in the picture, or empty or equal
//   designators) is written on the 24-hour clock;
// - a date picture without a day, month or year number is replaced by "yyyy/M/d", a time picture
//   without hours and minutes by "H:mm:ss".
// An era ("g", "gg") is left out.
class TimeTextFormat {
 public:
  explicit TimeTextFormat(const LocaleFormats& formats);

  // The date, one blank and the time; the date alone when hour, minute and second are all 0.
  std::string Format(const LocalTime& time) const;
  // The time alone, in the long time format.
  std::string FormatTime(const LocalTime& time) const;

  // Reads a date and time, a date alone (midnight) or a time alone (that time on day zero).
  // Lenient in what it takes: blanks around separators, numbers with or without leading zeros,
  // a missing seconds field, a missing designator (the hour is then on the 24-hour clock),
  // two-digit years (00-49 are 2000-2049, 50-99 are 1950-1999), names or numbers for months,
  // letters of separators and designators in either case. nullopt when the text is not a date
  // and time.
  std::optional<LocalTime> Parse(std::string_view text) const;

  const LocaleFormats& formats() const { return formats_; }

 private:
  enum class Field {
    kLiteral,
    kDay,    // d, dd; ddd and dddd are the day's name
    kMonth,  // M, MM; MMM and MMMM are the month's name
    kYear,
    kHour24,
    kHour12,
    kMinute,
    kSecond,
    kDesignator,
  };
  struct Element {
    Field field = Field::kLiteral;
    int count = 0;     // how many times the letter stood in the picture
    std::string text;  // a literal's text
  };
  using Picture = std::vector<Element>;
  struct Fields;

  Picture Compile(std::string_view picture, bool time) const;
  void Write(const Picture& picture, const LocalTime& time, std::string& out) const;
  bool Match(const Picture& picture, std::string_view text, Fields& fields) const;

  LocaleFormats formats_;
  Picture date_;
  Picture time_;
  std::vector<Picture> readable_;  // the forms that Parse tries, in order
};

}  // namespace tavik
