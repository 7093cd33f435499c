// Calendar arithmetic on local wall-clock times: days of the week, month lengths, and times
// counted in seconds.
#pragma once

#include <cstdint>
#include <string>

#include "ports/time.h"

namespace tavik {

bool IsLeapYear(int year);
// The number of days of the month; 0 for a month outside 1 to 12.
int DaysInMonth(int year, int month);
// True for a real date of the years 1 to 9999.
bool IsValidDate(int year, int month, int day);
// 1 = Monday ... 7 = Sunday.
int DayOfWeek(int year, int month, int day);

// A local time with its day of the week filled in.
LocalTime MakeLocalTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Seconds since 1 January 1970 0:00:00 on the same wall clock, and back.
std::int64_t WallSeconds(const LocalTime& time);
LocalTime LocalTimeAt(std::int64_t wall_seconds);

// Appends a field of a date or a time: `value` in decimal, with leading zeros to `width` digits.
void AppendNumber(std::string& out, int value, int width);

}  // namespace tavik
