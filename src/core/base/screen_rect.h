// Points and rectangles on the screen, in pixels of the virtual screen (the primary monitor's top
// left corner is 0, 0; a monitor left of it or above it has negative coordinates).
#pragma once

#include <algorithm>

namespace tavik {

struct ScreenPoint {
  int x = 0;
  int y = 0;

  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The right and bottom edges lie just outside, as in a Windows RECT.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool Empty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(ScreenPoint point) const {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
  }

  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The part that both have; an empty rectangle (all 0) when they do not meet.
constexpr ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b) {
  const ScreenRect both{std::max(a.left, b.left), std::max(a.top, b.top),
                        std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return both.Empty() ? ScreenRect{} : both;
}

// `rect` seen from `origin`: its coordinates less the origin's.
constexpr ScreenRect Offset(const ScreenRect& rect, ScreenPoint origin) {
  return {rect.left - origin.x, rect.top - origin.y, rect.right - origin.x, rect.bottom - origin.y};
}

}  // namespace tavik
