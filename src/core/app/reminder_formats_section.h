// The section of the settings file that keeps the formats the reminder list's file was written
// in, so that its time texts still read after the user's regional format changed:
//
//   [ReminderFormats]
//   ShortDate=yyyy/M/d
//   LongTime=H:mm:ss
//   TimeSeparator=:
//   AM=上午
//   PM=下午
//   Months=一月<tab>二月<tab>...   (twelve names, and as many for ShortMonths; seven Days and
//   ShortDays, Monday first)
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ports/locale.h"

namespace tavik {

inline constexpr char kReminderFormatsSection[] = "ReminderFormats";

// Appends the section; nothing when the formats are not known.
void FormatReminderFormats(std::string& text, const std::optional<LocaleFormats>& formats);

// Reads one line of the section into `formats`; a key it does not know, or a list of names of
// the wrong length, changes nothing.
void ParseReminderFormatsLine(std::string_view key, std::string_view value, LocaleFormats& formats);

// Formats read from the section that a time text can be read with: a date and a time picture.
bool ReminderFormatsUsable(const LocaleFormats& formats);

}  // namespace tavik
