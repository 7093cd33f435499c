// The generator's PNG writer and its deflate, read back by zlib and libpng: what Windows and Wine
// read in the icons must be what was drawn.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "deflate.h"
#include "png_file.h"
#include "png_reader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using tavik::assets::Adler32;
using tavik::assets::Crc32;
using tavik::assets::Png;
using tavik::assets::ZlibCompress;

Bytes Random(std::size_t n, unsigned seed, int values = 256) {
  std::mt19937 rng(seed);
  Bytes out(n);
  for (auto& b : out) b = static_cast<std::uint8_t>(rng() % static_cast<unsigned>(values));
  return out;
}

// Inputs that reach every kind of symbol: literals of every value, repeats at the shortest and
// longest distance the window allows, beyond it, and longer than one match can be.
std::vector<std::pair<std::string, Bytes>> Inputs() {
  std::vector<std::pair<std::string, Bytes>> inputs;
  inputs.emplace_back("empty", Bytes{});
  inputs.emplace_back("one byte", Bytes{0x42});
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  inputs.emplace_back("every value", all);
  inputs.emplace_back("one value, 1000 times", Bytes(1000, 7));
  Bytes pattern;
  for (int i = 0; i < 4000; ++i) pattern.push_back(static_cast<std::uint8_t>("abcab"[i % 5]));
  inputs.emplace_back("short pattern", pattern);
  // A random block, then the same block again 32768 bytes later (the window's edge) and again
  // 40000 bytes later (out of reach from its first copy).
  const Bytes block = Random(600, 1);
  Bytes far = block;
  const Bytes filler = Random(32768 - block.size(), 2);
  far.insert(far.end(), filler.begin(), filler.end());
  far.insert(far.end(), block.begin(), block.end());
  const Bytes more = Random(40000, 3);
  far.insert(far.end(), more.begin(), more.end());
  far.insert(far.end(), block.begin(), block.end());
  inputs.emplace_back("repeats at and beyond the window", far);
  inputs.emplace_back("few values, random", Random(70000, 4, 3));
  return inputs;
}

TEST(Deflate, ZlibReadsBackEveryInput) {
  for (const auto& [name, input] : Inputs()) {
    SCOPED_TRACE(name);
    const Bytes packed = ZlibCompress(input);
    Bytes unpacked(input.size() + 1);
    uLongf length = static_cast<uLongf>(unpacked.size());
    ASSERT_EQ(uncompress(unpacked.data(), &length, packed.data(), static_cast<uLong>(packed.size())),
              Z_OK);
    unpacked.resize(length);
    EXPECT_EQ(unpacked, input);
  }
}

TEST(Deflate, RepeatsAreFound) {
  // Literal codes alone take at least 7 bits a byte; repeats take a few bytes each.
  EXPECT_LT(ZlibCompress(Bytes(1000, 7)).size(), 30u);
  const Bytes block = Random(600, 1);
  Bytes twice = block;
  twice.insert(twice.end(), block.begin(), block.end());
  EXPECT_LT(ZlibCompress(twice).size(), ZlibCompress(block).size() + 20);
}

TEST(Deflate, ChecksumsAreZlibs) {
  for (const auto& [name, input] : Inputs()) {
    SCOPED_TRACE(name);
    const auto* data = input.data();
    const auto size = static_cast<uInt>(input.size());
    EXPECT_EQ(Crc32(input), crc32(0, data, size));
    EXPECT_EQ(Adler32(input), adler32(1, data, size));
    // A CRC carried on from an earlier part, as over a PNG chunk's type and data.
    const std::size_t half = input.size() / 2;
    const Bytes first(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(half));
    const Bytes second(input.begin() + static_cast<std::ptrdiff_t>(half), input.end());
    EXPECT_EQ(Crc32(second, Crc32(first)), crc32(0, data, size));
  }
}

TEST(Png, LibpngReadsBackThePixels) {
  struct Case {
    const char* name;
    int width;
    int height;
    Bytes rgba;
  };
  Bytes gradient;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      gradient.insert(gradient.end(), {static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 5),
                                       static_cast<std::uint8_t>(x + y), 255});
    }
  }
  const Case cases[] = {
      {"one transparent pixel", 1, 1, Bytes(4, 0)},
      {"two rows, every alpha kind", 3, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,  //
                                            1, 2, 3, 4, 250, 251, 252, 253, 9, 8, 7, 255}},
      // Noise takes other filters than smooth rows do.
      {"noise", 37, 5, Random(37 * 5 * 4, 5)},
      {"gradient", 48, 48, gradient},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto d = tavik::test::ReadPng(Png(c.width, c.height, c.rgba));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height);
    EXPECT_EQ(d.rgba, c.rgba);
  }
}

TEST(Png, PixelsMustMatchTheSize) {
  EXPECT_THROW(Png(2, 2, Bytes(15)), std::invalid_argument);
  EXPECT_THROW(Png(0, 1, Bytes{}), std::invalid_argument);
}

}  // namespace
