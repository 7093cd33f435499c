// The time-text parser on any text, under the formats of a Chinese and of an American system:
// no crash, a valid moment or nothing, and every moment read is written and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fake_time.h"
#include "reminders/time_text.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void ParseUnder(const tavik::TimeTextFormat& format, std::string_view text) {
  const std::optional<tavik::LocalTime> time = format.Parse(text);
  if (!time) return;
  Check(time->month >= 1 && time->month <= 12 && time->day >= 1 && time->day <= 31);
  Check(time->hour >= 0 && time->hour <= 23 && time->minute >= 0 && time->minute <= 59 &&
        time->second >= 0 && time->second <= 59);
  const std::optional<tavik::LocalTime> again = format.Parse(format.Format(*time));
  Check(again.has_value());
  Check(again->year == time->year && again->month == time->month && again->day == time->day &&
        again->hour == time->hour && again->minute == time->minute &&
        again->second == time->second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tavik::TimeTextFormat zh(tavik::testing::ZhCnFormats());
  static const tavik::TimeTextFormat en(tavik::testing::EnUsFormats());
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ParseUnder(zh, text);
  ParseUnder(en, text);
  return 0;
}
