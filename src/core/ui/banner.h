// The picture above the contact lines of the options page, drawn at the window's scale: a
// gradient from left to right over a line at its foot, and the name in a blocky 5 x 7 font with
// a soft shadow. Each pixel of the font is a square of whole pixels, so that the letters stay
// sharp at any scale. The program's icon (a key cap) goes into the square at its left, from the
// icon's own frame of that size.
#pragma once

#include <cstdint>
#include <vector>

namespace tavik {

// 96-DPI pixels at `dpi`, rounded as the window's layout rounds them (halves up).
constexpr int ScaleToDpi(int pixels, int dpi) {
  return (pixels * dpi + 48) / 96;
}

// The size of the picture at 96 DPI, and the colours of its letters.
constexpr int kBannerWidth = 163;
constexpr int kBannerHeight = 31;
constexpr std::uint32_t kBannerInk = 0x1D3F6E;     // 0xRRGGBB
constexpr std::uint32_t kBannerShadow = 0x9FB6D3;

struct BannerPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, top row first
  // The square of the program's icon; its top may lie above the picture (its top rows are
  // empty).
  int icon_x = 0;
  int icon_y = 0;
  int icon_side = 0;
};

BannerPicture DrawBanner(int dpi);

// The gradient's colour in column `x` of a picture `width` wide.
std::uint32_t BannerBackground(int x, int width);

}  // namespace tavik
