// The desktop clock's pictures and chime: ten seven-segment digits, the background with its
// frame, unlit digits and colons, and the two-tone WAVE "HELLO". Integer arithmetic only.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "assets.h"

namespace tavik::assets {
namespace {

using Bytes = std::vector<std::uint8_t>;
using i64 = std::int64_t;

void Put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void PutTag(Bytes& out, const char (&tag)[5]) {
  out.insert(out.end(), tag, tag + 4);
}

// ---------------------------------------------------------------------------
// Pictures of 256 colours: a palette and one byte per pixel.

struct Rgb {
  std::uint8_t r, g, b;
};

struct IndexedImage {
  int width;
  int height;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> pixels;  // palette indices, top row first

  IndexedImage(int w, int h, std::vector<Rgb> colours)
      : width(w),
        height(h),
        palette(std::move(colours)),
        pixels(static_cast<std::size_t>(w * h), 0) {}
  void Set(int x, int y, std::uint8_t index) {
    pixels[static_cast<std::size_t>(y * width + x)] = index;
  }
};

// An 8-bpp bottom-up BMP whose colour table holds just the palette's colours.
Bytes Bmp8(const IndexedImage& img) {
  const int stride = (img.width + 3) / 4 * 4;
  const auto image_size = static_cast<std::uint32_t>(stride * img.height);
  const auto colours = static_cast<std::uint32_t>(img.palette.size());
  const std::uint32_t bits = 14 + 40 + 4 * colours;
  Bytes out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, bits + image_size);
  Put32(out, 0);  // reserved
  Put32(out, bits);
  Put32(out, 40);  // BITMAPINFOHEADER
  Put32(out, static_cast<std::uint32_t>(img.width));
  Put32(out, static_cast<std::uint32_t>(img.height));
  Put16(out, 1);  // planes
  Put16(out, 8);  // bits per pixel
  Put32(out, 0);  // BI_RGB
  Put32(out, image_size);
  Put32(out, 0);  // pixels per metre, x and y
  Put32(out, 0);
  Put32(out, colours);  // colours used
  Put32(out, 0);        // all of them important
  for (const Rgb& c : img.palette) out.insert(out.end(), {c.b, c.g, c.r, 0});
  for (int y = img.height - 1; y >= 0; --y) {
    const auto row = img.pixels.begin() + static_cast<std::ptrdiff_t>(y * img.width);
    out.insert(out.end(), row, row + img.width);
    out.resize(out.size() + static_cast<std::size_t>(stride - img.width), 0);
  }
  return out;
}

// ---------------------------------------------------------------------------
// Seven segments in a cell of 12 x 17: for each segment its runs of pixels on a row.

constexpr int kDigitWidth = 12;
constexpr int kDigitHeight = 17;

struct Run {
  int y;
  int x0;
  int x1;  // inclusive
};

// clang-format off
const std::array<std::vector<Run>, 7> kSegments{{
    /* a */ {{0, 1, 10}, {1, 2, 9}, {2, 3, 8}},
    /* b */ {{1, 11, 11}, {2, 10, 11}, {3, 9, 11}, {4, 9, 11}, {5, 9, 11}, {6, 9, 11}, {7, 10, 11}},
    /* c */ {{9, 10, 11}, {10, 9, 11}, {11, 9, 11}, {12, 9, 11}, {13, 9, 11}, {14, 10, 11}, {15, 11, 11}},
    /* d */ {{14, 3, 8}, {15, 2, 9}, {16, 1, 10}},
    /* e */ {{9, 0, 1}, {10, 0, 2}, {11, 0, 2}, {12, 0, 2}, {13, 0, 2}, {14, 0, 1}, {15, 0, 0}},
    /* f */ {{1, 0, 0}, {2, 0, 1}, {3, 0, 2}, {4, 0, 2}, {5, 0, 2}, {6, 0, 2}, {7, 0, 1}},
    /* g */ {{7, 3, 8}, {8, 2, 9}, {9, 3, 8}},
}};

// Lit segments of each digit, bit 0 = a ... bit 6 = g.
constexpr std::array<std::uint8_t, 10> kLit{
    0b0111111,  // 0: a b c d e f
    0b0000110,  // 1: b c
    0b1011011,  // 2: a b d e g
    0b1001111,  // 3: a b c d g
    0b1100110,  // 4: b c f g
    0b1101101,  // 5: a c d f g
    0b1111101,  // 6: a c d e f g
    0b0000111,  // 7: a b c
    0b1111111,  // 8: all
    0b1101111,  // 9: a b c d f g
};
// clang-format on

// Paints the segments into a cell at (left, top): lit ones with index `lit`, others `unlit`.
void PaintSegments(IndexedImage& img, int left, int top, std::uint8_t lit_mask, std::uint8_t lit,
                   std::uint8_t unlit) {
  for (std::size_t s = 0; s < kSegments.size(); ++s) {
    const std::uint8_t index = (lit_mask >> s & 1) != 0 ? lit : unlit;
    for (const Run& run : kSegments[s]) {
      for (int x = run.x0; x <= run.x1; ++x) img.Set(left + x, top + run.y, index);
    }
  }
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kLitGreen{0, 255, 0};
constexpr Rgb kUnlitGreen{0, 99, 0};
constexpr Rgb kFrameGreen{0, 130, 0};
constexpr Rgb kPanelDigitGreen{0, 102, 0};

Bytes DigitBitmap(int digit) {
  IndexedImage img(kDigitWidth, kDigitHeight, {kBlack, kLitGreen, kUnlitGreen});
  PaintSegments(img, 0, 0, kLit[static_cast<std::size_t>(digit)], 1, 2);
  return Bmp8(img);
}

// The panel behind the digits: a frame of dark, bright, dark green rings, six unlit digits and
// two colons on black.
Bytes Background() {
  constexpr int kWidth = 121;
  constexpr int kHeight = 35;
  enum : std::uint8_t { kBlackIndex, kFrame, kBright, kUnlit };
  IndexedImage img(kWidth, kHeight, {kBlack, kFrameGreen, kLitGreen, kPanelDigitGreen});
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int ring = std::min({x, y, kWidth - 1 - x, kHeight - 1 - y});
      if (ring == 0 || ring == 3 || ring == 4) img.Set(x, y, kFrame);
      if (ring == 1 || ring == 2) img.Set(x, y, kBright);
    }
  }
  for (const int left : {10, 24, 47, 61, 84, 98}) PaintSegments(img, left, 9, 0, kBright, kUnlit);
  for (const int left : {40, 77}) {
    for (const int top : {12, 19}) {
      img.Set(left + 1, top, kBright);
      for (int x = left; x < left + 3; ++x) {
        img.Set(x, top + 1, kBright);
        img.Set(x, top + 2, kBright);
      }
      img.Set(left + 1, top + 3, kBright);
    }
  }
  return Bmp8(img);
}

// ---------------------------------------------------------------------------
// The chime: 8-bit mono PCM at 22050 samples a second, 9952 samples.

constexpr int kRate = 22050;
constexpr int kSampleCount = 9952;

// sin(2 pi phase / kRate) * 1000000 for phase in [0, kRate), by Bhaskara I's formula on each
// half wave (within 0.2 % of the sine).
i64 Sine(i64 phase) {
  constexpr i64 kHalf = kRate / 2;
  const i64 t = phase < kHalf ? phase : phase - kHalf;
  const i64 p = t * (kHalf - t);
  const i64 value = 16 * p * 1000000 / (5 * kHalf * kHalf - 4 * p);
  return phase < kHalf ? value : -value;
}

// A tone of `count` samples at `hz`: a rise over `attack` samples, then an envelope falling over
// the rest, linear-flat with a short release (`fade` false) or quadratically to zero (`fade`).
void Tone(Bytes& samples, int hz, int count, int peak, bool fade) {
  constexpr int kAttack = 110;   // 5 ms
  constexpr int kRelease = 220;  // 10 ms
  for (int n = 0; n < count; ++n) {
    i64 env = 1000;  // per mille
    if (n < kAttack) env = 1000 * n / kAttack;
    if (fade && n >= kAttack) {
      const i64 left = count - n;
      const i64 span = count - kAttack;
      env = 1000 * left * left / (span * span);
    } else if (!fade && count - n < kRelease) {
      env = std::min<i64>(env, 1000 * (count - n) / kRelease);
    }
    const i64 phase = i64{n} * hz % kRate;
    const i64 wave = Sine(phase) * peak * env;
    const i64 scale = i64{1000000} * 1000;
    const i64 offset = wave >= 0 ? (wave + scale / 2) / scale : -((-wave + scale / 2) / scale);
    samples.push_back(static_cast<std::uint8_t>(128 + offset));
  }
}

Bytes HelloWav() {
  Bytes samples;
  Tone(samples, 1400, 1544, 100, false);       // 0.07 s
  samples.resize(samples.size() + 1544, 128);  // 0.07 s of silence
  Tone(samples, 1150, 6600, 110, true);        // 0.30 s, fading out
  samples.resize(static_cast<std::size_t>(kSampleCount), 128);

  Bytes out;
  PutTag(out, "RIFF");
  Put32(out, 0);  // filled in below
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // one channel
  Put32(out, kRate);
  Put32(out, kRate);  // bytes a second
  Put16(out, 1);      // bytes a sample frame
  Put16(out, 8);      // bits a sample
  PutTag(out, "fact");
  Put32(out, 4);
  Put32(out, kSampleCount);
  PutTag(out, "data");
  Put32(out, kSampleCount);
  out.insert(out.end(), samples.begin(), samples.end());
  const auto riff = static_cast<std::uint32_t>(out.size() - 8);
  for (int k = 0; k < 4; ++k)
    out[static_cast<std::size_t>(4 + k)] = static_cast<std::uint8_t>(riff >> (8 * k));
  return out;
}

}  // namespace

void AddClockAssets(std::map<std::string, std::vector<std::uint8_t>>& files) {
  for (int d = 0; d < 10; ++d) files["clock_digit" + std::to_string(d) + ".bmp"] = DigitBitmap(d);
  files["clock_background.bmp"] = Background();
  files["hello.wav"] = HelloWav();
}

}  // namespace tavik::assets
