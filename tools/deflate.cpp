#include "deflate.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tavik::assets {
namespace {

constexpr std::size_t kWindow = 32768;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr int kMaxChain = 4096;  // candidates looked at for each match; the inputs are small
constexpr int kHashBits = 15;

// Length codes 257..285 and distance codes 0..29: first value and extra bits (RFC 1951, 3.2.5).
constexpr std::array<std::uint16_t, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10,  11,  13,
                                                    15, 17, 19, 23, 27, 31, 35, 43,  51,  59,
                                                    67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2,  2,  3,  3,
                                                      4, 4, 5, 5, 6, 6, 7,  7,  8,  8,
                                                      9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Deflate's bit order: values from their least significant bit, Huffman codes from their most.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void Bits(std::uint32_t value, int count) {
    pending_ |= value << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(pending_));
      pending_ >>= 8;
      filled_ -= 8;
    }
  }

  void Code(std::uint32_t code, int length) {
    std::uint32_t reversed = 0;
    for (int k = 0; k < length; ++k) reversed |= ((code >> k) & 1u) << (length - 1 - k);
    Bits(reversed, length);
  }

  void Flush() {
    if (filled_ > 0) out_.push_back(static_cast<std::uint8_t>(pending_));
    pending_ = 0;
    filled_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint32_t pending_ = 0;
  int filled_ = 0;
};

// A literal byte, the end of the block (256) or a length code (257..285) in the fixed code.
void FixedSymbol(BitWriter& bits, unsigned symbol) {
  if (symbol < 144) {
    bits.Code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    bits.Code(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    bits.Code(symbol - 256, 7);
  } else {
    bits.Code(0xC0 + symbol - 280, 8);
  }
}

void Match(BitWriter& bits, std::size_t length, std::size_t distance) {
  std::size_t code = kLengthBase.size() - 1;
  while (kLengthBase[code] > length) --code;
  FixedSymbol(bits, static_cast<unsigned>(257 + code));
  bits.Bits(static_cast<std::uint32_t>(length - kLengthBase[code]), kLengthExtra[code]);
  code = kDistanceBase.size() - 1;
  while (kDistanceBase[code] > distance) --code;
  bits.Code(static_cast<std::uint32_t>(code), 5);
  bits.Bits(static_cast<std::uint32_t>(distance - kDistanceBase[code]), kDistanceExtra[code]);
}

// Earlier places of every three bytes, nearest first, through hash chains.
class Repeats {
 public:
  explicit Repeats(std::span<const std::uint8_t> data)
      : data_(data), head_(std::size_t{1} << kHashBits, kNone), previous_(data.size(), kNone) {}

  // The longest repeat of the bytes at `at` that starts within the window before it.
  std::pair<std::size_t, std::size_t> Longest(std::size_t at) const {
    std::size_t best = 0;
    std::size_t distance = 0;
    if (at + kMinMatch > data_.size()) return {0, 0};
    const std::size_t limit = std::min(kMaxMatch, data_.size() - at);
    int chain = kMaxChain;
    for (std::size_t from = head_[Hash(at)]; from != kNone && at - from <= kWindow && chain-- > 0;
         from = previous_[from]) {
      std::size_t n = 0;
      while (n < limit && data_[from + n] == data_[at + n]) ++n;
      if (n > best) {
        best = n;
        distance = at - from;
        if (n == limit) break;
      }
    }
    return best >= kMinMatch ? std::pair{best, distance} : std::pair<std::size_t, std::size_t>{};
  }

  void Insert(std::size_t at) {
    if (at + kMinMatch > data_.size()) return;
    const std::size_t h = Hash(at);
    previous_[at] = head_[h];
    head_[h] = at;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::size_t Hash(std::size_t at) const {
    return ((std::size_t{data_[at]} << 10) ^ (std::size_t{data_[at + 1]} << 5) ^ data_[at + 2]) &
           ((std::size_t{1} << kHashBits) - 1);
  }

  std::span<const std::uint8_t> data_;
  std::vector<std::size_t> head_;
  std::vector<std::size_t> previous_;
};

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  static const auto kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  crc = ~crc;
  for (const std::uint8_t b : bytes) crc = kTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t Adler32(std::span<const std::uint8_t> bytes) {
  constexpr std::uint32_t kBase = 65521;
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : bytes) {
    a = (a + byte) % kBase;
    b = (b + a) % kBase;
  }
  return b << 16 | a;
}

std::vector<std::uint8_t> ZlibCompress(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> out{0x78, 0xDA};  // deflate, 32 KiB window; header check bits
  BitWriter bits(out);
  bits.Bits(1, 1);  // the last block
  bits.Bits(1, 2);  // fixed Huffman codes
  Repeats repeats(bytes);
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto [length, distance] = repeats.Longest(at);
    repeats.Insert(at);
    // A longer repeat one byte later wins: this byte goes out as a literal instead.
    if (length == 0 || (length < kMaxMatch && repeats.Longest(at + 1).first > length)) {
      FixedSymbol(bits, bytes[at]);
      ++at;
      continue;
    }
    Match(bits, length, distance);
    for (std::size_t k = 1; k < length; ++k) repeats.Insert(at + k);
    at += length;
  }
  FixedSymbol(bits, 256);
  bits.Flush();
  const std::uint32_t check = Adler32(bytes);
  for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(check >> shift));
  return out;
}

}  // namespace tavik::assets
