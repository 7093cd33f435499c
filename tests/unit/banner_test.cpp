// The options page's banner at the window's scale: as large as the scale, and sharp.

#include "ui/banner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

using tavik::BannerPicture;
using tavik::DrawBanner;

struct Ink {
  long count = 0;
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // inclusive
};

Ink InkOf(const BannerPicture& b) {
  Ink ink;
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      if (b.pixels[static_cast<std::size_t>(y * b.width + x)] != tavik::kBannerInk) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

TEST(Banner, IsAsLargeAsTheScaleAndHoldsTheIconOfItsFrame) {
  const struct {
    int dpi, width, height, icon;
  } cases[] = {{96, 163, 31, 32}, {120, 204, 39, 40}, {144, 245, 47, 48}, {192, 326, 62, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + " DPI");
    const BannerPicture b = DrawBanner(c.dpi);
    EXPECT_EQ(b.width, c.width);
    EXPECT_EQ(b.height, c.height);
    EXPECT_EQ(b.pixels.size(), static_cast<std::size_t>(c.width * c.height));
    // The icon's frames are 32, 40, 48 and 64 pixels: one of them, never stretched.
    EXPECT_EQ(b.icon_side, c.icon);
    EXPECT_GE(b.icon_x, 0);
    EXPECT_LT(b.icon_y + b.icon_side, b.height);
    // The name stands right of the icon, inside the picture, above its foot line.
    const Ink ink = InkOf(b);
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.left, b.icon_x + b.icon_side);
    EXPECT_LT(ink.right, b.width);
    EXPECT_GT(ink.top, 0);
    EXPECT_LT(ink.bottom, b.height - 2);
  }
}

// A picture stretched to the scale blends its letters into the background; this one has no
// colour but the gradient's in its column, its foot line's, the shadow's and the letters'. Each
// font pixel is a square of whole pixels: three at 96 DPI, the nearest whole number to three
// times the scale at the others.
TEST(Banner, LettersAreSquaresOfWholePixelsAtEveryScale) {
  const Ink at96 = InkOf(DrawBanner(96));
  ASSERT_EQ(at96.count % 9, 0) << "three by three pixels a font pixel at 96 DPI";
  const long font_pixels = at96.count / 9;
  for (const int dpi : {96, 120, 144, 168, 192, 240}) {
    SCOPED_TRACE(std::to_string(dpi) + " DPI");
    const BannerPicture b = DrawBanner(dpi);
    const std::uint32_t foot = b.pixels.back();
    int strays = 0;
    for (int y = 0; y < b.height; ++y) {
      for (int x = 0; x < b.width; ++x) {
        const std::uint32_t p = b.pixels[static_cast<std::size_t>(y * b.width + x)];
        strays += p != tavik::kBannerInk && p != tavik::kBannerShadow && p != foot &&
                  p != tavik::BannerBackground(x, b.width);
      }
    }
    EXPECT_EQ(strays, 0);
    // As many squares as at 96 DPI, each of a side near three times the scale.
    const Ink ink = InkOf(b);
    const long side = std::lround(std::sqrt(static_cast<double>(ink.count / font_pixels)));
    EXPECT_EQ(ink.count, font_pixels * side * side);
    EXPECT_LE(std::abs(static_cast<double>(side) - 3.0 * dpi / 96), 0.5);
  }
}

}  // namespace
