// The pictures in resources/generated are the output of tools/assets.cpp; these
// tests keep the two in step and check that every icon is well formed, each of its frames a
// bitmap or a PNG of the expected size, as the resource compiler and Windows read them.

#include "assets.h"
#include "png_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const char* const kRegenerate =
    "run build/native/tools/gen_assets resources/generated to bring the committed files up to date";

fs::path GeneratedDir() {
  return fs::path(TAVIK_SOURCE_DIR) / "resources" / "generated";
}

const std::map<std::string, Bytes>& Assets() {
  static const auto assets = tavik::assets::MakeAssets();
  return assets;
}

const Bytes& Asset(const std::string& name) {
  static const Bytes none;
  const auto it = Assets().find(name);
  return it == Assets().end() ? none : it->second;
}

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t U16(const Bytes& b, std::size_t at) {
  return b.at(at) | b.at(at + 1) << 8;
}
std::uint32_t U32(const Bytes& b, std::size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}
std::int32_t I32(const Bytes& b, std::size_t at) {
  return static_cast<std::int32_t>(U32(b, at));
}

// A decoded picture: RGBA, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::array<std::uint8_t, 4>> px;
  const std::array<std::uint8_t, 4>& At(int x, int y) const {
    return px.at(static_cast<std::size_t>(y * width + x));
  }
};

// BITMAPINFOHEADER at `at`: 40 bytes, one plane, uncompressed.
void CheckInfoHeader(const Bytes& file, std::size_t at, int width, int height, int bits) {
  ASSERT_LE(at + 40, file.size());
  EXPECT_EQ(U32(file, at), 40u) << "header size";
  EXPECT_EQ(I32(file, at + 4), width) << "header width";
  EXPECT_EQ(I32(file, at + 8), height) << "header height";
  EXPECT_EQ(U16(file, at + 12), 1u) << "planes";
  EXPECT_EQ(U16(file, at + 14), static_cast<std::uint32_t>(bits)) << "bits per pixel";
  EXPECT_EQ(U32(file, at + 16), 0u) << "compression must be BI_RGB";
}

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Checks an .ico from its directory down to each image (a bitmap with its AND mask, or a PNG),
// and decodes its images.
void ParseIco(const Bytes& file, std::vector<Picture>& images) {
  ASSERT_GE(file.size(), 6u);
  EXPECT_EQ(U16(file, 0), 0u) << "reserved";
  ASSERT_EQ(U16(file, 2), 1u) << "type must be 1 (icon)";
  const std::size_t count = U16(file, 4);
  ASSERT_GT(count, 0u);
  std::size_t next = 6 + 16 * count;  // images follow the directory back to back
  for (std::size_t k = 0; k < count; ++k) {
    SCOPED_TRACE("directory entry " + std::to_string(k));
    const std::size_t e = 6 + 16 * k;
    ASSERT_LE(e + 16, file.size());
    const int w = file[e] == 0 ? 256 : file[e];
    const int h = file[e + 1] == 0 ? 256 : file[e + 1];
    EXPECT_EQ(file[e + 2], 0) << "colour count of a true-colour image";
    EXPECT_EQ(file[e + 3], 0) << "reserved";
    EXPECT_EQ(U16(file, e + 4), 1u) << "planes";
    EXPECT_EQ(U16(file, e + 6), 32u) << "bits per pixel";
    const std::size_t size = U32(file, e + 8);
    const std::size_t offset = U32(file, e + 12);
    ASSERT_EQ(offset, next) << "image offset";
    ASSERT_LE(offset + size, file.size()) << "image runs past the end of the file";

    Picture pic{w, h, std::vector<std::array<std::uint8_t, 4>>(static_cast<std::size_t>(w * h))};
    const std::span<const std::uint8_t> body(file.data() + offset, size);
    if (body.size() >= 8 && std::equal(kPngSignature.begin(), kPngSignature.end(), body.begin())) {
      const tavik::test::DecodedPng png = tavik::test::ReadPng(body);
      ASSERT_TRUE(png.ok) << w << " px: PNG frame libpng cannot read";
      ASSERT_EQ(png.width, w) << "PNG width against the directory";
      ASSERT_EQ(png.height, h) << "PNG height against the directory";
      for (std::size_t p = 0; p < pic.px.size(); ++p)
        std::copy_n(png.rgba.begin() + static_cast<std::ptrdiff_t>(4 * p), 4, pic.px[p].begin());
      images.push_back(std::move(pic));
      next = offset + size;
      continue;
    }
    // A bitmap frame: the header's height counts the colour bitmap and the AND mask.
    ASSERT_NO_FATAL_FAILURE(CheckInfoHeader(file, offset, w, 2 * h, 32));
    const std::size_t mask_stride = (static_cast<std::size_t>(w) + 31) / 32 * 4;
    const std::size_t colour_size = static_cast<std::size_t>(w * h) * 4;
    ASSERT_EQ(size, 40 + colour_size + mask_stride * static_cast<std::size_t>(h))
        << "image size in the directory";

    const std::size_t colour = offset + 40;
    const std::size_t mask = colour + colour_size;
    int mask_errors = 0;
    for (int row = 0; row < h; ++row) {  // bottom-up
      for (int x = 0; x < w; ++x) {
        const std::size_t p = colour + (static_cast<std::size_t>(row * w + x)) * 4;
        const std::array<std::uint8_t, 4> rgba{file[p + 2], file[p + 1], file[p], file[p + 3]};
        pic.px[static_cast<std::size_t>((h - 1 - row) * w + x)] = rgba;
        const bool masked = (file[mask + static_cast<std::size_t>(row) * mask_stride +
                                  static_cast<std::size_t>(x / 8)] &
                             (0x80 >> (x % 8))) != 0;
        if (masked != (rgba[3] == 0)) ++mask_errors;
      }
    }
    EXPECT_EQ(mask_errors, 0) << "the AND mask must mark exactly the fully transparent pixels";
    images.push_back(std::move(pic));
    next = offset + size;
  }
  EXPECT_EQ(next, file.size()) << "bytes after the last image";
}

struct IconCase {
  const char* name;
  std::vector<int> sizes;
};

const std::vector<IconCase>& IconCases() {
  // A frame for each size the picture is shown at, 100 to 200 %: none is stretched.
  const std::vector<int> small = {16, 20, 24, 32};
  const std::vector<int> large = {32, 40, 48, 64};
  static const std::vector<IconCase> cases{
      {"tavik.ico", {16, 20, 24, 32, 40, 48, 64}},
      {"open.ico", small},
      {"web.ico", small},
      {"add.ico", small},
      {"delete.ico", small},
      {"apply.ico", small},
      {"help.ico", small},
      {"exe.ico", small},
      {"desk.ico", large},
      {"page0.ico", small},
      {"page1.ico", small},
      {"page2.ico", small},
      {"page3.ico", small},
      {"page4.ico", small},
  };
  return cases;
}

TEST(GeneratedAssets, CommittedFilesEqualTheGeneratorOutput) {
  ASSERT_FALSE(Assets().empty());
  for (const auto& [name, bytes] : Assets()) {
    const fs::path path = GeneratedDir() / name;
    if (!fs::is_regular_file(path)) {
      ADD_FAILURE() << path << " is missing; " << kRegenerate;
      continue;
    }
    const Bytes committed = ReadFile(path);
    if (committed == bytes) continue;
    const auto diff = std::mismatch(committed.begin(), committed.end(), bytes.begin(), bytes.end());
    ADD_FAILURE() << name << " differs from the generator's output (" << committed.size()
                  << " bytes committed, " << bytes.size() << " generated, first difference at byte "
                  << (diff.first - committed.begin()) << "); " << kRegenerate;
  }
}

TEST(GeneratedAssets, FolderHoldsOnlyGeneratedFiles) {
  ASSERT_TRUE(fs::is_directory(GeneratedDir())) << GeneratedDir() << " is missing; " << kRegenerate;
  for (const auto& entry : fs::directory_iterator(GeneratedDir())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(Assets().contains(name))
        << name << " in resources/generated is not made by the generator; remove it or "
        << "add it to tools/assets.cpp, then " << kRegenerate;
  }
}

TEST(GeneratedAssets, GeneratorIsRepeatable) {
  EXPECT_TRUE(tavik::assets::MakeAssets() == Assets());
}

TEST(GeneratedAssets, EveryFileIsOfAKnownFormat) {
  std::set<std::string> known;
  for (const auto& c : IconCases()) known.insert(c.name);
  for (int d = 0; d < 10; ++d) known.insert("clock_digit" + std::to_string(d) + ".bmp");
  known.insert("clock_background.bmp");  // the clock's pictures and chime: clock_assets_test.cpp
  known.insert("hello.wav");
  std::set<std::string> made;
  for (const auto& entry : Assets()) made.insert(entry.first);
  EXPECT_EQ(made, known);
}

TEST(GeneratedAssets, IconsAreWellFormedWithAlpha) {
  for (const auto& c : IconCases()) {
    SCOPED_TRACE(c.name);
    std::vector<Picture> images;
    ASSERT_NO_FATAL_FAILURE(ParseIco(Asset(c.name), images));
    std::vector<int> sizes;
    for (const Picture& img : images) {
      EXPECT_EQ(img.width, img.height);
      sizes.push_back(img.width);
      // Drawn with margins: transparent corners, and at least an eighth of the square solid.
      EXPECT_EQ(img.At(0, 0)[3], 0) << img.width << " px: corner not transparent";
      const auto opaque =
          std::count_if(img.px.begin(), img.px.end(), [](const auto& p) { return p[3] == 255; });
      EXPECT_GT(opaque * 8, static_cast<std::ptrdiff_t>(img.px.size()))
          << img.width << " px: mostly empty";
    }
    EXPECT_EQ(sizes, c.sizes);
  }
}

}  // namespace
