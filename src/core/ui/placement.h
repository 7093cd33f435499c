// Where the main window shows the first time in a run, on the monitors there are now.
#pragma once

#include <optional>
#include <vector>

#include "base/screen_rect.h"

namespace tavik {

struct Monitor {
  ScreenRect area;  // the whole monitor
  ScreenRect work;  // the part that the taskbar and other desktop bars leave free
  bool primary = false;
};

// Centred on `work`; a window larger than it starts at its top left corner, so that its title bar
// can be reached.
ScreenRect CentredOn(const ScreenRect& work, int width, int height);

// The monitor that holds `point`, else the primary monitor, else the first; nullptr when there is
// none at all.
const Monitor* MonitorAt(const std::vector<Monitor>& monitors, ScreenPoint point);

// The main window's place, `width` x `height`, at its first showing: the place the user left it
// at (`kept`, its top left corner) while the middle of its top edge, where the title bar is, lies
// on the work area of a monitor that exists; otherwise centred on the work area of the monitor
// that the pointer is on (`cursor`). With no monitor known, the kept place or 0, 0.
ScreenRect FirstShowPlace(const std::vector<Monitor>& monitors, ScreenPoint cursor,
                          const std::optional<ScreenPoint>& kept, int width, int height);

}  // namespace tavik
