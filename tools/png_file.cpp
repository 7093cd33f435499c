#include "png_file.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "deflate.h"

namespace tavik::assets {
namespace {

constexpr std::size_t kPixelBytes = 4;

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, std::string_view type,
           std::span<const std::uint8_t> data) {
  PutBig32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  PutBig32(out, Crc32(std::span(out).subspan(start)));
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Row `row` under filter type `type` (0 none, 1 sub, 2 up, 3 average, 4 Paeth), `above` the
// row before it (zeros above the first).
void Filter(int type, std::span<const std::uint8_t> row, std::span<const std::uint8_t> above,
            std::vector<std::uint8_t>& out) {
  out.push_back(static_cast<std::uint8_t>(type));
  for (std::size_t i = 0; i < row.size(); ++i) {
    const int a = i >= kPixelBytes ? row[i - kPixelBytes] : 0;
    const int b = above[i];
    const int c = i >= kPixelBytes ? above[i - kPixelBytes] : 0;
    const std::array<int, 5> predicted{0, a, b, (a + b) / 2, Paeth(a, b, c)};
    out.push_back(static_cast<std::uint8_t>(row[i] - predicted[static_cast<std::size_t>(type)]));
  }
}

}  // namespace

std::vector<std::uint8_t> Png(int width, int height, std::span<const std::uint8_t> rgba) {
  const std::size_t stride = static_cast<std::size_t>(width) * kPixelBytes;
  if (width <= 0 || height <= 0 || rgba.size() != stride * static_cast<std::size_t>(height))
    throw std::invalid_argument("picture size does not match its pixels");

  std::vector<std::uint8_t> filtered;
  const std::vector<std::uint8_t> zeros(stride, 0);
  for (int y = 0; y < height; ++y) {
    const auto row = rgba.subspan(static_cast<std::size_t>(y) * stride, stride);
    const auto above =
        y == 0 ? std::span(zeros) : rgba.subspan(static_cast<std::size_t>(y - 1) * stride, stride);
    // The filter whose bytes, read as signed, are nearest zero overall.
    std::vector<std::uint8_t> best;
    long best_sum = 0;
    for (int type = 0; type < 5; ++type) {
      std::vector<std::uint8_t> candidate;
      Filter(type, row, above, candidate);
      long sum = 0;
      for (std::size_t i = 1; i < candidate.size(); ++i)
        sum += candidate[i] < 128 ? candidate[i] : 256 - candidate[i];
      if (type == 0 || sum < best_sum) {
        best = std::move(candidate);
        best_sum = sum;
      }
    }
    filtered.insert(filtered.end(), best.begin(), best.end());
  }

  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBig32(header, static_cast<std::uint32_t>(width));
  PutBig32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, standard filters, no interlace
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", ZlibCompress(filtered));
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace tavik::assets
