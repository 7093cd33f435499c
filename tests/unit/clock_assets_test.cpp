// The desktop clock's generated pictures and chime, read back as Windows reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "assets.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The generator runs once, on the first call. An unknown name gives empty bytes, which the size
// checks at the start of ParseBmp8 and the chime tests turn into a failure.
const Bytes& Asset(const std::string& name) {
  static const auto assets = tavik::assets::MakeAssets();
  static const Bytes none;
  const auto it = assets.find(name);
  return it == assets.end() ? none : it->second;
}

// Little-endian like the formats themselves; at() throws on a read past the end.
std::uint32_t U16(const Bytes& b, std::size_t at) {
  return b.at(at) | b.at(at + 1) << 8;
}
std::uint32_t U32(const Bytes& b, std::size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}
// Takes four raw bytes without a bounds check, so the file's size has to be asserted before the
// first call.
std::string Tag(const Bytes& b, std::size_t at) {
  return {reinterpret_cast<const char*>(b.data()) + at, 4};
}

// Plain ints, so that a failure prints numbers and not characters. Pixels are compared exactly,
// with no tolerance.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
// Lets the failure messages show a colour as its three values; gtest uses it for EXPECT_EQ as
// well.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBright{0, 255, 0};
// An unlit segment inside a digit bitmap. It is close to kPanelDigit but not equal, and the exact
// comparison tells them apart.
constexpr Rgb kUnlit{0, 99, 0};
constexpr Rgb kFrameDark{0, 130, 0};
// The digits painted into the background picture, beneath the places of the six digits.
constexpr Rgb kPanelDigit{0, 102, 0};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> px;  // top row first
  // Only the whole index is checked, so an x beyond the width can fall into the next row.
  Rgb At(int x, int y) const { return px.at(static_cast<std::size_t>(y * width + x)); }
};

// An uncompressed 8-bpp BMP with a colour table: 256 colours, as the resource compiler takes it.
void ParseBmp8(const Bytes& file, Picture& pic) {
  ASSERT_GE(file.size(), 54u);
  // Tag reads four bytes, but the signature has two; the other two belong to the file size.
  ASSERT_EQ(Tag(file, 0).substr(0, 2), "BM");
  EXPECT_EQ(U32(file, 2), file.size()) << "file size in the header";
  ASSERT_EQ(U32(file, 14), 40u) << "BITMAPINFOHEADER";
  // A height with its top bit set, meaning rows stored top-down, turns negative in the cast and is
  // refused below.
  const int w = static_cast<int>(U32(file, 18));
  const int h = static_cast<int>(U32(file, 22));
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0) << "rows bottom-up";
  EXPECT_EQ(U16(file, 26), 1u) << "planes";
  ASSERT_EQ(U16(file, 28), 8u) << "bits per pixel";
  ASSERT_EQ(U32(file, 30), 0u) << "BI_RGB";
  // The header may leave this at 0 to mean the full 256 colours. The test wants the number written
  // out, because the table's length is worked out from it.
  const std::size_t colours = U32(file, 46);
  ASSERT_GT(colours, 0u);
  ASSERT_LE(colours, 256u);
  const std::size_t bits = U32(file, 10);
  // Four bytes a colour: with 256 of them the pixels would start at 54 + 1024 = 1078.
  ASSERT_EQ(bits, 54 + 4 * colours) << "pixels follow the colour table";
  // One byte a pixel, rounded up to a multiple of four: a digit's 12 stay 12, the background's 121
  // become 124.
  const std::size_t stride = (static_cast<std::size_t>(w) + 3) / 4 * 4;
  EXPECT_EQ(U32(file, 34), stride * static_cast<std::size_t>(h)) << "image size";
  // Fatal, because the pixel loop reads the file without bounds checks and relies on this exact
  // size.
  ASSERT_EQ(bits + stride * static_cast<std::size_t>(h), file.size());

  pic = Picture{w, h, std::vector<Rgb>(static_cast<std::size_t>(w * h))};
  for (int row = 0; row < h; ++row) {
    for (int x = 0; x < w; ++x) {
      const std::size_t index =
          file[bits + static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(x)];
      // Checked before the lookup: an index past the table would take pixel bytes for a colour.
      ASSERT_LT(index, colours) << "pixel outside the colour table";
      const std::size_t c = 54 + 4 * index;
      // Table entries are stored blue, green, red and a spare byte, and rows come bottom first, so
      // both orders are turned round here.
      pic.px[static_cast<std::size_t>((h - 1 - row) * w + x)] = {file[c + 2], file[c + 1], file[c]};
    }
  }
}

// The seven segments in a 12 x 17 cell, each pixel marked with its segment's letter.
constexpr std::array<std::string_view, 17> kSegmentArt{
    ".aaaaaaaaaa.",  //
    "f.aaaaaaaa.b",  //
    "ff.aaaaaa.bb",  //
    "fff......bbb",  //
    "fff......bbb",  //
    "fff......bbb",  //
    "fff......bbb",  //
    "ff.gggggg.bb",  //
    "..gggggggg..",  //
    "ee.gggggg.cc",  //
    "eee......ccc",  //
    "eee......ccc",  //
    "eee......ccc",  //
    "eee......ccc",  //
    "ee.dddddd.cc",  //
    "e.dddddddd.c",  //
    ".dddddddddd.",  //
};
// Indexed by the digit. The 7 has no f, while the 6 keeps its top bar a and the 9 its bottom bar
// d.
constexpr std::array<std::string_view, 10> kLitSegments{
    "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};

// Tests the table above, not the generator. The loops below index 12 columns in each row, and a
// slip in the drawing would otherwise look like a fault in the pictures.
TEST(ClockAssets, SegmentArtHasTheShapesPixelCount) {
  int lit = 0;
  for (const auto row : kSegmentArt) {
    ASSERT_EQ(row.size(), 12u);
    for (const char ch : row) lit += ch != '.';
  }
  EXPECT_EQ(lit, 136);
}

TEST(ClockAssets, DigitBitmapsFollowTheSegmentTable) {
  for (int d = 0; d < 10; ++d) {
    SCOPED_TRACE("digit " + std::to_string(d));
    Picture pic;
    ASSERT_NO_FATAL_FAILURE(ParseBmp8(Asset("clock_digit" + std::to_string(d) + ".bmp"), pic));
    ASSERT_EQ(pic.width, 12);
    ASSERT_EQ(pic.height, 17);
    int wrong = 0;
    for (int y = 0; y < 17; ++y) {
      for (int x = 0; x < 12; ++x) {
        const char seg = kSegmentArt[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        // A dot is black whatever the digit. A letter is bright if the digit lights that segment:
        // for 1, b and c are bright and the other five segments unlit.
        const Rgb expected =
            seg == '.' ? kBlack
            : kLitSegments[static_cast<std::size_t>(d)].find(seg) != std::string_view::npos
                ? kBright
                : kUnlit;
        // The count goes up only on a mismatch, and just the first five are printed. The total is
        // checked after the loops, so a badly wrong picture doesn't flood the log.
        if (pic.At(x, y) != expected && ++wrong <= 5)
          ADD_FAILURE() << "pixel " << x << ", " << y << " (" << seg << ") is " << pic.At(x, y)
                        << ", not " << expected;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// Frame rings from the outside in: dark, bright, bright, dark, dark, then the black panel.
TEST(ClockAssets, BackgroundFrameUnlitDigitsAndColons) {
  Picture pic;
  ASSERT_NO_FATAL_FAILURE(ParseBmp8(Asset("clock_background.bmp"), pic));
  ASSERT_EQ(pic.width, 121);
  ASSERT_EQ(pic.height, 35);

  constexpr std::array<std::string_view, 11> kColon{
      ".#.", "###", "###", ".#.", "...", "...", "...", ".#.", "###", "###", ".#.",
  };
  // Left edges of the six cells. Two cells of a pair start 14 apart, leaving 2 pixels between
  // them; pairs start 37 apart, leaving 11 for a colon.
  constexpr int kCells[] = {10, 24, 47, 61, 84, 98};
  // The expected picture is painted in layers, frame first, then digits, then colons, with later
  // ones overwriting earlier ones.
  std::vector<Rgb> expected(121 * 35, kBlack);
  const auto set = [&](int x, int y, Rgb c) {
    expected[static_cast<std::size_t>(y * 121 + x)] = c;
  };
  for (int y = 0; y < 35; ++y) {
    for (int x = 0; x < 121; ++x) {
      // Nested rectangles. The first one a pixel lies outside of decides its colour: x = 0 is
      // dark, 1 and 2 bright, 3 and 4 dark, and from 5 on the panel is black.
      const bool inside_1 = x >= 1 && x <= 119 && y >= 1 && y <= 33;
      const bool inside_3 = x >= 3 && x <= 117 && y >= 3 && y <= 31;
      const bool inside_5 = x >= 5 && x <= 115 && y >= 5 && y <= 29;
      set(x, y, !inside_1 ? kFrameDark : !inside_3 ? kBright : !inside_5 ? kFrameDark : kBlack);
    }
  }
  // All segments are drawn, so each cell shows an unlit 8.
  for (const int left : kCells) {
    for (int y = 0; y < 17; ++y) {
      for (int x = 0; x < 12; ++x) {
        if (kSegmentArt[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != '.')
          set(left + x, 9 + y, kPanelDigit);
      }
    }
  }
  // A colon is 3 wide in a gap of 11, with 4 black pixels on either side: the gap from 36 to 46
  // holds it at 40 to 42.
  for (const int left : {40, 77}) {
    for (int y = 0; y < 11; ++y) {
      for (int x = 0; x < 3; ++x) {
        if (kColon[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#')
          set(left + x, 12 + y, kBright);
      }
    }
  }

  int wrong = 0;
  for (int y = 0; y < 35; ++y) {
    for (int x = 0; x < 121; ++x) {
      const Rgb want = expected[static_cast<std::size_t>(y * 121 + x)];
      if (pic.At(x, y) != want && ++wrong <= 5)
        ADD_FAILURE() << "pixel " << x << ", " << y << " is " << pic.At(x, y) << ", not " << want;
    }
  }
  EXPECT_EQ(wrong, 0);
  // What shows at rest: a bright row above the dark outer one.
  EXPECT_EQ(pic.At(60, 33), kBright);
  // The form rests with its top at -33 and the picture has 35 rows, so rows 33 and 34 are the ones
  // left on the screen.
  EXPECT_EQ(pic.At(60, 34), kFrameDark);
}

// Follows the chunks by fixed offsets: 12 bytes of RIFF header, 24 of format, 12 of fact and 8 of
// data header make 56, and 9952 samples bring the file to 10008. The RIFF size leaves out its own
// first 8 bytes, hence 10000.
TEST(ClockAssets, ChimeIsAWaveOfTheGivenFormat) {
  const Bytes& wav = Asset("hello.wav");
  ASSERT_EQ(wav.size(), 10008u);
  EXPECT_EQ(Tag(wav, 0), "RIFF");
  EXPECT_EQ(U32(wav, 4), 10000u) << "RIFF size";
  EXPECT_EQ(Tag(wav, 8), "WAVE");

  EXPECT_EQ(Tag(wav, 12), "fmt ");
  ASSERT_EQ(U32(wav, 16), 16u);
  EXPECT_EQ(U16(wav, 20), 1u) << "PCM";
  EXPECT_EQ(U16(wav, 22), 1u) << "channels";
  EXPECT_EQ(U32(wav, 24), 22050u) << "samples a second";
  EXPECT_EQ(U32(wav, 28), 22050u) << "bytes a second";
  EXPECT_EQ(U16(wav, 32), 1u) << "block align";
  EXPECT_EQ(U16(wav, 34), 8u) << "bits a sample";

  EXPECT_EQ(Tag(wav, 36), "fact");
  ASSERT_EQ(U32(wav, 40), 4u);
  // With one channel and one byte a sample, the sample count equals the data size below.
  EXPECT_EQ(U32(wav, 44), 9952u) << "samples";

  EXPECT_EQ(Tag(wav, 48), "data");
  EXPECT_EQ(U32(wav, 52), 9952u);
  EXPECT_EQ(56 + 9952u, wav.size());
}

// The outline of the chime: a short high tone, a pause, a longer lower tone that fades out.
TEST(ClockAssets, ChimeIsTwoTonesWithAPause) {
  const Bytes& wav = Asset("hello.wav");
  ASSERT_EQ(wav.size(), 10008u);
  // Drops the 56 header bytes. Widening to int lets s[i] - 128 go negative further down.
  const std::vector<int> s(wav.begin() + 56, wav.end());

  // Stretches of sound, split by at least 10 ms of silence (the centre value 128).
  struct Stretch {
    std::size_t begin, end;
  };
  std::vector<Stretch> sound;
  // 220 samples at 22050 a second are just about 10 ms.
  constexpr std::size_t kGap = 220;
  std::size_t quiet = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == 128) {
      ++quiet;
      continue;
    }
    // A tone also touches 128 as it crosses the centre, so only a long enough run of quiet opens a
    // new stretch. A shorter one is absorbed by the stretch before it.
    if (sound.empty() || quiet >= kGap) sound.push_back({i, i + 1});
    // The end sits just after the last sample that isn't silent, so trailing silence counts
    // towards the pause and not the tone.
    sound.back().end = i + 1;
    quiet = 0;
  }
  // Fatal, as both stretches are indexed from here on.
  ASSERT_EQ(sound.size(), 2u);
  const auto seconds = [](std::size_t samples) { return static_cast<double>(samples) / 22050; };
  EXPECT_NEAR(seconds(sound[0].end - sound[0].begin), 0.07, 0.01) << "first tone";
  EXPECT_NEAR(seconds(sound[1].begin - sound[0].end), 0.07, 0.01) << "pause";
  EXPECT_NEAR(seconds(sound[1].end - sound[1].begin), 0.28, 0.03) << "second tone";

  // Pitch from the sign changes around the centre line.
  const auto frequency = [&](const Stretch& t) {
    // A cycle crosses the centre twice, hence the division by two: 1400 Hz for 0.07 s gives about
    // 196 changes. Samples at exactly 128 are skipped, so passing through the centre counts once.
    int changes = 0;
    int last = 0;
    for (std::size_t i = t.begin; i < t.end; ++i) {
      const int sign = s[i] > 128 ? 1 : s[i] < 128 ? -1 : 0;
      if (sign != 0 && last != 0 && sign != last) ++changes;
      if (sign != 0) last = sign;
    }
    return changes / 2.0 / seconds(t.end - t.begin);
  };
  EXPECT_NEAR(frequency(sound[0]), 1400, 50);
  EXPECT_NEAR(frequency(sound[1]), 1150, 50);

  const auto peak = [&](std::size_t from, std::size_t to) {
    int p = 0;
    for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(s[i] - 128));
    return p;
  };
  const std::size_t quarter = (sound[1].end - sound[1].begin) / 4;
  EXPECT_GT(peak(sound[1].begin, sound[1].begin + quarter), 60) << "loud enough to hear";
  // The last quarter's peak must be under a fourth of the first quarter's: after a peak of 80, 19
  // passes and 20 does not.
  EXPECT_LT(peak(sound[1].end - quarter, sound[1].end) * 4,
            peak(sound[1].begin, sound[1].begin + quarter))
      << "the second tone fades out";
}

}  // namespace
