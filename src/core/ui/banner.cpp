#include "ui/banner.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace tavik {
namespace {

constexpr std::uint32_t kLeft = 0xC9DDF5;
constexpr std::uint32_t kRight = 0xF8FBFF;
constexpr std::uint32_t kKeyBlue = 0x2F64A8;  // the key cap's face

// `a` to `b`, t parts out of `of`, each channel rounded to the nearest.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int t, int of) {
  std::uint32_t out = 0;
  for (const int shift : {16, 8, 0}) {
    const int u = static_cast<int>(a >> shift & 0xFF);
    const int v = static_cast<int>(b >> shift & 0xFF);
    out |= static_cast<std::uint32_t>((u * (of - t) + v * t + of / 2) / of) << shift;
  }
  return out;
}

constexpr std::string_view kName = "TAVIK";
using Glyph = std::array<std::string_view, 7>;

const Glyph& GlyphOf(char ch) {
  static constexpr Glyph kT{"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."};
  static constexpr Glyph kA{".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
  static constexpr Glyph kV{"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."};
  static constexpr Glyph kI{"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"};
  static constexpr Glyph kK{"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"};
  switch (ch) {
    case 'T':
      return kT;
    case 'A':
      return kA;
    case 'V':
      return kV;
    case 'I':
      return kI;
    default:
      return kK;
  }
}

}  // namespace

std::uint32_t BannerBackground(int x, int width) {
  return width > 1 ? Mix(kLeft, kRight, x, width - 1) : kLeft;
}

BannerPicture DrawBanner(int dpi) {
  const auto s = [dpi](int pixels) { return ScaleToDpi(pixels, dpi); };
  BannerPicture b;
  b.width = s(kBannerWidth);
  b.height = s(kBannerHeight);
  b.pixels.resize(static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height));
  const auto at = [&b](int x, int y) -> std::uint32_t& {
    return b.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) +
                    static_cast<std::size_t>(x)];
  };
  const int foot = s(1);
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      at(x, y) = y >= b.height - foot ? Mix(kLeft, kKeyBlue, 1, 3) : BannerBackground(x, b.width);
    }
  }
  b.icon_x = s(3);
  b.icon_y = -s(2);
  b.icon_side = s(32);

  // The name, centred right of the icon: a font pixel is `cell` pixels square, the shadow
  // `shade` pixels down and right of the letter.
  const int cell = s(3);
  const int gap = s(4);
  const int shade = s(1);
  const int advance = 5 * cell + gap;
  const int text_width = static_cast<int>(kName.size()) * advance - gap;
  const int left = s(40);
  const int x0 = left + (b.width - left - text_width) / 2;
  const int y0 = (b.height - 7 * cell) / 2;
  for (const auto& [offset, colour] : {std::pair{shade, kBannerShadow}, std::pair{0, kBannerInk}}) {
    for (std::size_t k = 0; k < kName.size(); ++k) {
      const Glyph& glyph = GlyphOf(kName[k]);
      const int gx = x0 + static_cast<int>(k) * advance + offset;
      for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
          if (glyph[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] != '#') continue;
          for (int v = 0; v < cell; ++v) {
            for (int u = 0; u < cell; ++u) at(gx + col * cell + u, y0 + offset + row * cell + v) = colour;
          }
        }
      }
    }
  }
  return b;
}

}  // namespace tavik
