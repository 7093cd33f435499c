#include "base/second_ticks.h"

#include "base/local_time.h"

namespace tavik {

std::vector<LocalTime> SecondTicks::Advance(const LocalTime& now) {
  const std::int64_t current = WallSeconds(now);
  std::vector<LocalTime> seconds;
  if (!last_ || current - *last_ > kMaxCatchUp || *last_ - current > kMaxCatchUp) {
    seconds.push_back(LocalTimeAt(current));
    last_ = current;
    return seconds;
  }
  for (std::int64_t s = *last_ + 1; s <= current; ++s) seconds.push_back(LocalTimeAt(s));
  if (current > *last_) last_ = current;
  return seconds;
}

}  // namespace tavik
