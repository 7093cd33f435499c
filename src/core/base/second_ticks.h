// Which wall-clock seconds a timer tick stands for. Work that belongs to a second (a reminder due
// at 8:30:15, the full hour) is done for every second since the previous tick, each once. A tick
// may come a little late (a busy system, a box being opened): the seconds it jumped over are
// caught up as if on time. A tick that comes much later (sleep, hibernation, a clock set
// forward, a program stalled) finds a gap: the seconds before the last few are missed ones, up to
// a week back. A program that knows when it last ran finds the seconds since then, while it was
// not running, as a gap at its first tick. When the clock goes back, the seconds run on from the
// new time; what already happened for a second is for its owner to remember.
#pragma once

#include <cstdint>
#include <optional>

#include "ports/time.h"

namespace tavik {

struct TickSeconds {
  // The seconds in (from, to] are due now.
  std::int64_t from = 0;
  std::int64_t to = 0;
  // The seconds in (missed_from, from] were jumped over: none when the two are equal.
  std::int64_t missed_from = 0;
};

// Whether the seconds due now hold a full hour (hh:00:00).
inline bool FullHourDue(const TickSeconds& seconds) {
  constexpr std::int64_t kHour = 3600;
  const std::int64_t full_hour = seconds.to / kHour * kHour;
  return full_hour > seconds.from && full_hour <= seconds.to;
}

class SecondTicks {
 public:
  // A tick at most this many seconds late catches up as if on time; one later finds a gap.
  static constexpr int kMaxCatchUp = 5;
  // A gap reaches at most this far back: a week.
  static constexpr std::int64_t kMaxMissed = 7 * 86400;

  // The program starts at `now`: the first tick stands for the seconds from this one on, and,
  // when the program last ran at the second `last_run` (before `now`), for the seconds since
  // then as missed ones.
  void Begin(const LocalTime& now, std::optional<std::int64_t> last_run = std::nullopt);
  // The seconds a tick at `now` stands for. Without a beginning, and when the clock went back,
  // only `now`; nothing when `now` is the second of the previous tick.
  TickSeconds Advance(const LocalTime& now);
  // The second of the previous tick, if any.
  const std::optional<std::int64_t>& Last() const { return last_; }
  // Begun, and the first tick has not come yet.
  bool FirstTickPending() const { return first_pending_; }

 private:
  std::optional<std::int64_t> last_;
  std::optional<std::int64_t> last_run_;  // until the first tick
  bool first_pending_ = false;
};

}  // namespace tavik
