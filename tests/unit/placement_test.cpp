#include "ui/placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tavik {
namespace {

// 1920 x 1080 with a taskbar 40 px high at the bottom.
const Monitor kPrimary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true};
// 1280 x 1024 to the right of it, its taskbar on the left.
const Monitor kRight{{1920, 0, 3200, 1024}, {1980, 0, 3200, 1024}, false};
// 1280 x 1024 to the left of it, with negative coordinates.
const Monitor kLeft{{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}, false};

constexpr int kWidth = 465;  // the main window at 96 DPI, its frame included
constexpr int kHeight = 368;

ScreenRect Centre(const ScreenRect& work) {
  const int left = work.left + (work.Width() - kWidth) / 2;
  const int top = work.top + (work.Height() - kHeight) / 2;
  return {left, top, left + kWidth, top + kHeight};
}

TEST(FirstShowPlace, CentresOnTheWorkAreaOfTheMonitorThePointerIsOn) {
  const struct {
    const char* what;
    std::vector<Monitor> monitors;
    ScreenPoint cursor;
    ScreenRect place;
  } cases[] = {
      {"one monitor: its work area, not the taskbar", {kPrimary}, {5, 1070}, Centre(kPrimary.work)},
      {"two side by side, pointer on the primary", {kPrimary, kRight}, {100, 100},
       Centre(kPrimary.work)},
      {"two side by side, pointer on the other", {kPrimary, kRight}, {2500, 10},
       Centre(kRight.work)},
      {"a monitor left of the primary", {kLeft, kPrimary}, {-5, 500}, Centre(kLeft.work)},
      {"pointer on no monitor: the primary", {kRight, kPrimary}, {-3000, 0}, Centre(kPrimary.work)},
      {"a work area smaller than the window: its top left corner",
       {{{0, 0, 400, 300}, {0, 20, 400, 300}, true}}, {0, 0}, {0, 20, kWidth, 20 + kHeight}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstShowPlace(c.monitors, c.cursor, std::nullopt, kWidth, kHeight), c.place)
        << c.what;
  }
  // Two side by side: never across the seam.
  const ScreenRect place = FirstShowPlace({kPrimary, kRight}, {1919, 0}, std::nullopt, kWidth,
                                          kHeight);
  EXPECT_LE(place.right, kPrimary.area.right);
}

TEST(FirstShowPlace, TheKeptPlaceHoldsWhileItsTitleBarLiesOnAMonitor) {
  const struct {
    const char* what;
    std::vector<Monitor> monitors;
    ScreenPoint kept;
    bool kept_used;  // else centred on the primary (the pointer is there)
  } cases[] = {
      {"on the primary", {kPrimary}, {100, 200}, true},
      {"on the monitor to the right", {kPrimary, kRight}, {2200, 300}, true},
      {"on the monitor to the right, which is gone", {kPrimary}, {2200, 300}, false},
      {"on the monitor to the left, which is gone", {kPrimary, kRight}, {-900, 100}, false},
      {"across the seam, the middle of its title bar on the right", {kPrimary, kRight},
       {1760, 100}, true},
      {"half off the primary's left edge", {kPrimary}, {-200, 100}, true},
      {"its title bar over the taskbar's part, off the work area", {kPrimary}, {100, 1050}, false},
      {"above the primary, where no monitor is", {kPrimary, kRight}, {100, -50}, false},
  };
  for (const auto& c : cases) {
    const ScreenRect kept_rect{c.kept.x, c.kept.y, c.kept.x + kWidth, c.kept.y + kHeight};
    const ScreenRect expected = c.kept_used ? kept_rect : Centre(kPrimary.work);
    EXPECT_EQ(FirstShowPlace(c.monitors, {10, 10}, c.kept, kWidth, kHeight), expected) << c.what;
  }
}

}  // namespace
}  // namespace tavik
