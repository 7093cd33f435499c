#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tavik::assets {

// A PNG file of an 8-bit RGBA picture (`rgba`: width * height * 4 bytes, straight alpha, top row
// first). Each row takes the filter that leaves the smallest differences, as encoders usually
// choose; the pixels go through ZlibCompress.
std::vector<std::uint8_t> Png(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace tavik::assets
