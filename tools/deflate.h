#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tavik::assets {

// The checksums that PNG and zlib streams carry (as zlib computes them).
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
std::uint32_t Adler32(std::span<const std::uint8_t> bytes);

// `bytes` as a zlib stream (RFC 1950) holding one deflate block (RFC 1951) with the fixed
// Huffman codes, its repeats found within the 32 KiB window. Depends on nothing but the input,
// so the pictures made with it are the same on every machine.
std::vector<std::uint8_t> ZlibCompress(std::span<const std::uint8_t> bytes);

}  // namespace tavik::assets
