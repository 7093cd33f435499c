/*
 * Turns Windows' local time and the user's regional settings into the port types, each text
 * passing through LocaleText into UTF-8.
 */
#include "time_adapters.h"

#include "text.h"

namespace tavik::win32 {
namespace {

std::string LocaleText(LCTYPE type) {
  wchar_t buffer[128];
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 128);
  // The length counts the terminating NUL: 0 is a failure and 1 an empty text, while "AM" gives 3
  // and keeps 2 characters.
  if (length <= 1) return {};
  return Narrow(std::wstring_view(buffer, static_cast<std::size_t>(length - 1)));
}

}  // namespace

LocalTime SystemLocalClock::Now() const {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // Windows counts the days of the week from Sunday = 0.
  const int day_of_week = now.wDayOfWeek == 0 ? 7 : now.wDayOfWeek;
  return LocalTime{now.wYear,   now.wMonth,  now.wDay,   now.wHour,
                   now.wMinute, now.wSecond, day_of_week};
}

LocaleFormats UserLocaleSettings::Formats() const {
  if (kept_) return *kept_;
  // The reference points into kept_, so the assignments below fill the kept value itself; callers
  // get a copy.
  LocaleFormats& formats = kept_.emplace();
  formats.short_date = LocaleText(LOCALE_SSHORTDATE);
  formats.long_time = LocaleText(LOCALE_STIMEFORMAT);
  formats.time_separator = LocaleText(LOCALE_STIME);
  formats.am = LocaleText(LOCALE_S1159);
  formats.pm = LocaleText(LOCALE_S2359);
  // The month constants are consecutive: i = 11 reaches LOCALE_SMONTHNAME12, December.
  for (int i = 0; i < 12; ++i) {
    formats.month_names[i] = LocaleText(LOCALE_SMONTHNAME1 + i);
    formats.abbrev_month_names[i] = LocaleText(LOCALE_SABBREVMONTHNAME1 + i);
  }
  // LOCALE_SDAYNAME1 is Monday.
  for (int i = 0; i < 7; ++i) {
    formats.day_names[i] = LocaleText(LOCALE_SDAYNAME1 + i);
    formats.abbrev_day_names[i] = LocaleText(LOCALE_SABBREVDAYNAME1 + i);
  }
  return formats;
}

}  // namespace tavik::win32
