// Which wall-clock seconds a once-a-second timer tick stands for. Timer ticks drift: one comes a
// little late and the next one lands two seconds on, or a tick waits behind a message box or a
// busy system. Work that belongs to a second (a reminder due at 8:30:15, the full hour) is done
// for every second since the previous tick, each once and in order. After a longer gap (sleep, a
// clock set forward) or a jump back of the clock, only the current second counts, so that no
// backlog runs and no second runs twice.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ports/time.h"

namespace tavik {

class SecondTicks {
 public:
  // Gaps up to this many seconds are caught up; the same bound holds for small steps back.
  static constexpr int kMaxCatchUp = 5;

  // The seconds that a tick at `now` stands for, oldest first: every second after the last one
  // handled, up to `now`. Empty when `now` is not after the last one (a second tick in the same
  // second, or the clock stepped back a little). Only `now` at the first tick, after a gap of more
  // than kMaxCatchUp seconds, or when the clock went back further than that.
  std::vector<LocalTime> Advance(const LocalTime& now);

 private:
  std::optional<std::int64_t> last_;
};

}  // namespace tavik
