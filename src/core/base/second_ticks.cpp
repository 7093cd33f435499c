#include "base/second_ticks.h"

#include <algorithm>

#include "base/local_time.h"

namespace tavik {

void SecondTicks::Begin(const LocalTime& now) {
  last_ = WallSeconds(now) - 1;
}

TickSeconds SecondTicks::Advance(const LocalTime& now) {
  const std::int64_t current = WallSeconds(now);
  const std::int64_t last = !last_ || current < *last_ ? current - 1 : *last_;
  last_ = current;
  const std::int64_t on_time = std::max(last, current - kMaxCatchUp);
  return {on_time, current, std::max(last, current - kMaxMissed)};
}

}  // namespace tavik
