// The clock at a higher DPI. Its pictures are pixel art: they are drawn a whole number of times as
// large, each pixel a square of that many, so that they stay sharp; the slide moves the window
// that many pixels a tick, so that it takes as long as at 96 DPI.
#pragma once

#include <algorithm>

#include "clock/clock_form.h"

namespace tavik {

// The whole number nearest to dpi / 96, halves up, and never below one: 1 at 96 and 120 DPI
// (100 and 125 %), 2 at 144 and 192 (150 and 200 %), 3 at 240 and 288.
constexpr int ClockScale(int dpi) {
  return std::max(1, (dpi + 48) / 96);
}

// The window's left edge, centred on a screen that wide, for a clock `scale` times as large.
constexpr int ScaledClockLeft(int screen_width, int scale) {
  return (screen_width - kClockWidth * scale) / 2;
}

}  // namespace tavik
