// The clock at a higher DPI. Its pictures are pixel art: they are drawn a whole number of times as
// large, each pixel a square of that many, so that they stay sharp; the slide moves the window
// that many pixels a tick, so that it takes as long as at 96 DPI.
#pragma once

#include <algorithm>

#include "base/screen_rect.h"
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

// The clock's window on the primary monitor `primary`, `scale` times as large, centred, its top
// `top` picture pixels from the monitor's top edge (negative: above it).
constexpr ScreenRect ClockRect(const ScreenRect& primary, int scale, int top) {
  const int left = primary.left + ScaledClockLeft(primary.Width(), scale);
  const int window_top = primary.top + top * scale;
  return {left, window_top, left + kClockWidth * scale, window_top + kClockHeight * scale};
}

// The part of the clock's window that shows, in the window's own coordinates: what lies on the
// primary monitor (empty when none of it does). Above its top edge there may be another monitor,
// on which the clock at rest (all but its bottom rows above the edge) must not show.
constexpr ScreenRect ClockRegion(const ScreenRect& window, const ScreenRect& primary) {
  const ScreenRect shown = Intersection(window, primary);
  return shown.Empty() ? ScreenRect{} : Offset(shown, {window.left, window.top});
}

}  // namespace tavik
