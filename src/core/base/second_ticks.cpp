#include "base/second_ticks.h"

#include <algorithm>

#include "base/local_time.h"

namespace tavik {

void SecondTicks::Begin(const LocalTime& now, std::optional<std::int64_t> last_run) {
  last_ = WallSeconds(now) - 1;
  first_pending_ = true;
  // A time kept from a clock that has since been set back is no gap.
  last_run_.reset();
  if (last_run && *last_run < *last_) last_run_ = last_run;
}

TickSeconds SecondTicks::Advance(const LocalTime& now) {
  const std::int64_t current = WallSeconds(now);
  const bool back = last_ && current < *last_;
  const std::int64_t last = !last_ || back ? current - 1 : *last_;
  // The seconds before the program started, back to when it last ran, are missed ones too.
  const std::int64_t missed_since = last_run_ && !back ? *last_run_ : last;
  last_run_.reset();
  first_pending_ = false;
  last_ = current;
  const std::int64_t on_time = std::max(last, current - kMaxCatchUp);
  return {on_time, current, std::max(missed_since, current - kMaxMissed)};
}

}  // namespace tavik
