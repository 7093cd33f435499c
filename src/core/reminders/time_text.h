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

// ISO 8601 ("2027-01-02 08:30:00") and the formats of Chinese Windows ("yyyy/M/d H:mm:ss"): the
// forms a time text may come in from another computer.
LocaleFormats IsoFormats();
LocaleFormats ChineseWindowsFormats();

// Reads the time texts of a list that may have been written under other formats than today's:
// a regional format changed, or the list came from another computer. A text is read with today's
// formats; one that they can't read, with the formats the list was written in, then as ISO 8601
// (also with a "T" between date and time), then in the formats of Chinese Windows. Where today's
// formats and the list's both read a text, the list's reading is taken when they write the text
// exactly so and today's do not: "1/2/2027" written as M/d/yyyy stays 2 January under d/M/yyyy.
class TimeTextReader {
 public:
  TimeTextReader(const LocaleFormats& today, const std::optional<LocaleFormats>& written);

  struct Reading {
    LocalTime time;
    bool today = true;  // read with today's formats
  };
  std::optional<Reading> Read(std::string_view text) const;

  // Today's formats, for writing.
  const TimeTextFormat& today() const { return formats_.front(); }

 private:
  bool written_ = false;                 // the list's formats are known and not today's
  std::vector<TimeTextFormat> formats_;  // today's, the list's, ISO 8601, Chinese Windows'
};

}  // namespace tavik
