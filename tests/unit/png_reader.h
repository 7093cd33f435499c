// Reads a PNG file with libpng: the pictures the generator writes, read as another program reads
// them.
#pragma once

#include <png.h>

#include <cstdint>
#include <span>
#include <vector>

namespace tavik::test {

struct DecodedPng {
  bool ok = false;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
};

inline DecodedPng ReadPng(std::span<const std::uint8_t> file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  DecodedPng d;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return d;
  image.format = PNG_FORMAT_RGBA;
  d.width = static_cast<int>(image.width);
  d.height = static_cast<int>(image.height);
  d.rgba.resize(PNG_IMAGE_SIZE(image));
  d.ok = png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return d;
}

}  // namespace tavik::test
