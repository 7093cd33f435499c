// The current local date and time.
#pragma once

namespace tavik {

// A moment on the local wall clock, to the second, in the Gregorian calendar.
struct LocalTime {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  int hour = 0;   // 0 to 23
  int minute = 0;
  int second = 0;
  int day_of_week = 0;  // 1 = Monday ... 7 = Sunday

  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

class LocalClock {
 public:
  virtual ~LocalClock() = default;
  // The current local date and time (milliseconds dropped).
  virtual LocalTime Now() const = 0;
};

}  // namespace tavik
