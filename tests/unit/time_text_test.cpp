#include "reminders/time_text.h"

#include <gtest/gtest.h>

#include "base/local_time.h"
#include "fake_time.h"

namespace tavik {
namespace {

using testing::EnUsFormats;
using testing::ZhCnFormats;

std::string Show(const std::optional<LocalTime>& t) {
  if (!t) return "nothing";
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d (%d)", t->year, t->month, t->day,
                t->hour, t->minute, t->second, t->day_of_week);
  return text;
}

LocaleFormats With(LocaleFormats formats, const char* date, const char* time) {
  formats.short_date = date;
  formats.long_time = time;
  return formats;
}

TEST(TimeText, WrittenInTheShortDateAndLongTimeFormats) {
  const TimeTextFormat zh(ZhCnFormats());
  const TimeTextFormat en(EnUsFormats());
  const struct {
    LocalTime time;
    const char* zh_text;
    const char* en_text;
  } cases[] = {
      {MakeLocalTime(2026, 12, 16, 8, 30, 15), "2026/12/16 8:30:15", "12/16/2026 8:30:15 AM"},
      {MakeLocalTime(2026, 12, 16, 20, 5, 9), "2026/12/16 20:05:09", "12/16/2026 8:05:09 PM"},
      {MakeLocalTime(2026, 1, 2), "2026/1/2", "1/2/2026"},  // midnight: the date alone
      {MakeLocalTime(2026, 1, 2, 0, 0, 1), "2026/1/2 0:00:01", "1/2/2026 12:00:01 AM"},
      {MakeLocalTime(2026, 1, 2, 12, 0, 0), "2026/1/2 12:00:00", "1/2/2026 12:00:00 PM"},
      {MakeLocalTime(1899, 12, 30, 23, 59, 59), "1899/12/30 23:59:59", "12/30/1899 11:59:59 PM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zh.Format(c.time), c.zh_text);
    EXPECT_EQ(en.Format(c.time), c.en_text);
  }
  EXPECT_EQ(zh.FormatTime(MakeLocalTime(2026, 1, 2)), "0:00:00");  // the time alone keeps it
  EXPECT_EQ(en.FormatTime(MakeLocalTime(2026, 1, 2, 13, 4, 5)), "1:04:05 PM");
}

// Every text the format writes reads back to the same moment, for common and awkward settings.
TEST(TimeText, EveryWrittenTextReadsBackToTheSecond) {
  LocaleFormats ja = ZhCnFormats();
  ja.am = "午前";  // both designators begin with the same character
  ja.pm = "午後";
  LocaleFormats no_designators = EnUsFormats();
  no_designators.am = no_designators.pm = "";
  const LocaleFormats settings[] = {
      ZhCnFormats(),
      EnUsFormats(),
      With(ZhCnFormats(), "yyyy-MM-dd", "tt hh:mm:ss"),          // designator in front
      With(EnUsFormats(), "dd.MM.yyyy", "HH:mm:ss"),             // 24 hours with zeros
      With(EnUsFormats(), "dd-MMM-yy", "h:mm tt"),               // names, two-digit year, no s
      With(EnUsFormats(), "dddd, MMMM d, yyyy", "hh:mm:ss tt"),  // day and month names
      With(ZhCnFormats(), "yyyy'年'M'月'd'日'", "H'时'mm'分'ss'秒'"),  // quoted literals
      With(ja, "yyyy/MM/dd", "t h:mm:ss"),
      With(EnUsFormats(), "gg yyyy/M/d", "HH:mm:ss"),  // an era, left out
      With(no_designators, "M/d/yyyy", "h:mm:ss tt"),  // 12 hours, nothing to tell them apart
      With(EnUsFormats(), "M/d", "mm:ss"),             // no year, no hours: sane defaults
  };
  const LocalTime dates[] = {MakeLocalTime(2026, 12, 16), MakeLocalTime(1899, 12, 30),
                             MakeLocalTime(2024, 2, 29), MakeLocalTime(1, 1, 1),
                             MakeLocalTime(9999, 12, 31)};
  for (const LocaleFormats& formats : settings) {
    const TimeTextFormat format(formats);
    for (LocalTime date : dates) {
      for (int second = 0; second < 86400; second += second < 120 ? 1 : 97) {
        LocalTime t = date;
        t.hour = second / 3600;
        t.minute = second / 60 % 60;
        t.second = second % 60;
        const std::string text = format.Format(t);
        ASSERT_EQ(Show(format.Parse(text)), Show(t))
            << formats.short_date << " " << formats.long_time << ": " << text;
      }
      for (int hour : {0, 11, 12, 23}) {
        LocalTime t = date;
        t.hour = hour;
        t.minute = 59;
        t.second = 59;
        const std::string text = format.Format(t);
        ASSERT_EQ(Show(format.Parse(text)), Show(t)) << text;
      }
    }
  }
}

TEST(TimeText, ReadBackLeniently) {
  const TimeTextFormat zh(ZhCnFormats());
  const TimeTextFormat en(EnUsFormats());
  const LocalTime zero = MakeLocalTime(1899, 12, 30);
  const auto at = [](LocalTime date, int h, int m, int s) {
    date.hour = h;
    date.minute = m;
    date.second = s;
    return date;
  };
  const LocalTime day = MakeLocalTime(2026, 12, 16);
  const struct {
    const TimeTextFormat& format;
    const char* text;
    std::optional<LocalTime> expected;
  } cases[] = {
      {zh, "2026/12/16 8:30:15", at(day, 8, 30, 15)},
      {zh, "2026/12/16", day},
      {zh, "8:30:15", at(zero, 8, 30, 15)},  // a time alone: that time on day zero
      {zh, "  2026 / 12 / 16   08:30  ", at(day, 8, 30, 0)},
      {zh, "2026/12/16 8:30:15 ", at(day, 8, 30, 15)},
      {zh, "26/12/16", day},
      {zh, "49/12/16", MakeLocalTime(2049, 12, 16)},  // two digits: 00 to 49 in this century,
      {zh, "50/12/16", MakeLocalTime(1950, 12, 16)},  // 50 to 99 in the last
      {zh, "9/12/16", MakeLocalTime(2009, 12, 16)},
      {zh,
       "2026/12/16\xE3\x80\x80"
       "8:30:15",
       at(day, 8, 30, 15)},  // ideographic space
      {en, "12/16/2026 8:30:15 pm", at(day, 20, 30, 15)},
      {en, "12/16/2026 12:00:00 AM", day},
      {en, "12/16/2026 12:30:00 PM", at(day, 12, 30, 0)},
      {en, "12/16/2026 20:30:15", at(day, 20, 30, 15)},  // no designator: 24 hours
      {en, "8:30 PM", at(zero, 20, 30, 0)},
      {en, "12/16/2026 8:30:15PM", at(day, 20, 30, 15)},
      {en, "12/16/2026 8:30:15\xE2\x80\xAFPM", at(day, 20, 30, 15)},  // narrow no-break space
      // Not a date and time.
      {zh, "", std::nullopt},
      {zh, "abc", std::nullopt},
      {zh, "2026/2/29", std::nullopt},
      {zh, "2026/13/1", std::nullopt},
      {zh, "2026/0/16", std::nullopt},
      {zh, "0000/1/1", std::nullopt},
      {zh, "2026-12-16", std::nullopt},
      {zh, "2026/12/16 24:00:00", std::nullopt},
      {zh, "2026/12/16 8:60:00", std::nullopt},
      {zh, "2026/12/16 8:30:60", std::nullopt},
      {zh, "2026/12/16 8:30:15 x", std::nullopt},
      {zh, "2026/12/16 8", std::nullopt},
      {en, "16/12/2026", std::nullopt},
      {en, "12/16/2026 13:00:00 PM", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Show(c.format.Parse(c.text)), Show(c.expected)) << c.text;
}

// A list written under other formats than today's: today's formats first, then those the list
// was written in, then ISO 8601, then the formats of Chinese Windows; nothing for other texts.
TEST(TimeTextReader, FallsBackToTheListsFormatsIsoAndChineseWindows) {
  const LocaleFormats de = With(EnUsFormats(), "dd.MM.yyyy", "HH:mm:ss");
  const LocaleFormats en_gb = With(EnUsFormats(), "dd/MM/yyyy", "HH:mm:ss");
  const TimeTextReader en_after_de(EnUsFormats(), de);
  const TimeTextReader en_alone(EnUsFormats(), std::nullopt);
  const TimeTextReader gb_after_us(en_gb, EnUsFormats());
  const TimeTextReader zh_after_zh(ZhCnFormats(), ZhCnFormats());
  const LocalTime morning = MakeLocalTime(2027, 1, 2, 8, 30, 0);
  const struct {
    const TimeTextReader& reader;
    const char* text;
    std::optional<LocalTime> expected;
    bool today;
  } cases[] = {
      {en_after_de, "1/2/2027 8:30:00 AM", morning, true},    // today's
      {en_after_de, "02.01.2027 08:30:00", morning, false},   // the list's
      {en_alone, "02.01.2027 08:30:00", std::nullopt, true},  // ... only when known
      {en_after_de, "2027-01-02 08:30:00", morning, false},   // ISO 8601
      {en_alone, " 2027-01-02T08:30:00 ", morning, false},
      {en_alone, "2027-01-02", MakeLocalTime(2027, 1, 2), false},
      {en_alone, "2027/1/2 8:30:00", morning, false},  // Chinese Windows
      {en_alone, "2027/01/02 08:30", morning, false},
      {zh_after_zh, "2027/1/2 8:30:00", morning, true},  // the same formats: today's
      // Both read it: the formats that write it exactly so win; today's where both or none do.
      {gb_after_us, "1/2/2027", MakeLocalTime(2027, 1, 2), false},
      {gb_after_us, "01/02/2027", MakeLocalTime(2027, 2, 1), true},
      {gb_after_us, "1/2/2027 8:30:00 AM", morning, false},  // only the list's read it
      // Garbage, and dates that no calendar has.
      {en_after_de, "明天早上", std::nullopt, true},
      {en_after_de, "32.01.2027 08:30:00", std::nullopt, true},
      {en_after_de, "2027-02-30 08:30:00", std::nullopt, true},
      {en_after_de, "2027/1/2 8:30:00 x", std::nullopt, true},
      {en_after_de, "", std::nullopt, true},
  };
  for (const auto& c : cases) {
    const std::optional<TimeTextReader::Reading> reading = c.reader.Read(c.text);
    EXPECT_EQ(Show(reading ? std::optional(reading->time) : std::nullopt), Show(c.expected))
        << c.text;
    if (reading) {
      EXPECT_EQ(reading->today, c.today) << c.text;
    }
  }
}

}  // namespace
}  // namespace tavik
