// Texts that GBK (code page 936) can and can't hold. The unit tests' codec and the program's
// real one must agree on every row: a text that does not come back unchanged is refused, never
// replaced by a look-alike.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tavik::testing {

struct CodecCase {
  const char* text;
  bool gbk;
};

inline constexpr CodecCase kCodecCases[] = {
    {"Ctrl+N 记事本", true}, {"C:\\照片\\é ü", true},  // the pinyin letters are part of GBK
    {"€ ① Ω", true},         {"Château", false},       // â has only a look-alike, "a"
    {"µTorrent", false},                               // µ has only a look-alike, "μ"
    {"Straße", false},       {"• ™", false},          {"笑脸 😀", false},
};

// GBK bytes and the text each codec must make of them: a byte that starts no GBK character
// becomes U+FFFD, and the bytes after it are read on.
struct GbkDecodeCase {
  const char* gbk;
  const char* text;
  bool valid;
};

inline constexpr GbkDecodeCase kGbkDecodeCases[] = {
    {"\xD6\xD0\xCE\xC4", "中文", true},
    {"\x80", "€", true},
    {"a\x81", "a\uFFFD", false},                      // a lead byte without its second byte
    {"\x81\x20" "b", "\uFFFD b", false},                // a second byte out of range
    {"\xFF", "\uFFFD", false},                        // no character starts with FF
    {"\xD6\xD0\xFF\xCE\xC4", "中\uFFFD文", false},
    {"\xD6\xD0\x7F", "中\x7F", true},
};

// Runs both tables on a codec: the program's own under Wine, the unit tests' natively.
template <typename Codec>
void ExpectTheCodecCases(const Codec& codec) {
  for (const auto& c : kCodecCases) {
    std::string gbk;
    EXPECT_EQ(codec.ToGbk(c.text, gbk), c.gbk) << c.text;
    std::string back;
    if (c.gbk) {
      EXPECT_TRUE(codec.FromGbk(gbk, back));
      EXPECT_EQ(back, c.text);
    }
  }
  for (const auto& c : kGbkDecodeCases) {
    std::string text;
    EXPECT_EQ(codec.FromGbk(c.gbk, text), c.valid) << c.gbk;
    EXPECT_EQ(text, c.text) << c.gbk;
  }
}

}  // namespace tavik::testing
