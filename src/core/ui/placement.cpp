#include "ui/placement.h"

#include <algorithm>

namespace tavik {

ScreenRect CentredOn(const ScreenRect& work, int width, int height) {
  const int left = work.left + std::max(0, (work.Width() - width) / 2);
  const int top = work.top + std::max(0, (work.Height() - height) / 2);
  return {left, top, left + width, top + height};
}

const Monitor* MonitorAt(const std::vector<Monitor>& monitors, ScreenPoint point) {
  const auto at = std::find_if(monitors.begin(), monitors.end(),
                               [&](const Monitor& m) { return m.area.Contains(point); });
  if (at != monitors.end()) return &*at;
  const auto primary =
      std::find_if(monitors.begin(), monitors.end(), [](const Monitor& m) { return m.primary; });
  if (primary != monitors.end()) return &*primary;
  return monitors.empty() ? nullptr : &monitors.front();
}

ScreenRect FirstShowPlace(const std::vector<Monitor>& monitors, ScreenPoint cursor,
                          const std::optional<ScreenPoint>& kept, int width, int height) {
  if (kept) {
    const ScreenPoint title{kept->x + width / 2, kept->y};
    const bool on_a_monitor =
        monitors.empty() || std::any_of(monitors.begin(), monitors.end(),
                                        [&](const Monitor& m) { return m.work.Contains(title); });
    if (on_a_monitor) return {kept->x, kept->y, kept->x + width, kept->y + height};
  }
  const Monitor* monitor = MonitorAt(monitors, cursor);
  if (monitor == nullptr) return {0, 0, width, height};
  return CentredOn(monitor->work, width, height);
}

}  // namespace tavik
