#include "base/utf8.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// Bytes that start no well-formed character are refused where they stand, and nothing is read
// past them.
TEST(Utf8, OverlongFormsSurrogatesOutOfRangeAndCutShortAreRefused) {
  const std::string_view bad[] = {
      "\xC0\x80",          // U+0000 in two bytes
      "\xC1\xBF",          // U+007F in two bytes
      "\xE0\x82\x80",      // U+0080 in three bytes
      "\xE0\x9F\xBF",      // U+07FF in three bytes
      "\xF0\x8F\xBF\xBF",  // U+FFFF in four bytes
      "\xED\xA0\x80",      // U+D800, the first surrogate
      "\xED\xBF\xBF",      // U+DFFF, the last one
      "\xF4\x90\x80\x80",  // U+110000
      "\xF5\x80\x80\x80",  // a lead byte beyond any character
      "\x80",              // a trail byte alone
      "\xE4\x41\xAD",      // a trail byte that is none
      // Cut short in front of the rest of a whole character, which must not be read.
      std::string_view("\xC3\xA9", 1),
      std::string_view("\xE4\xB8\xAD", 2),
      std::string_view("\xF0\x9F\x98\x80", 3),
  };
  for (const std::string_view bytes : bad) {
    std::size_t i = 0;
    EXPECT_FALSE(NextUtf8(bytes, i)) << ::testing::PrintToString(std::string(bytes));
    EXPECT_EQ(i, 0u);
    EXPECT_FALSE(IsValidUtf8(std::string("a") + std::string(bytes)));
  }
}

// The first and last character of each length, and those on either side of the surrogates.
TEST(Utf8, CharactersAtTheEdgesOfEachLengthGoThereAndBack) {
  const struct {
    char32_t c;
    std::string_view bytes;
  } cases[] = {
      {0x00, std::string_view("\0", 1)},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xD7FF, "\xED\x9F\xBF"},
      {0xE000, "\xEE\x80\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.c));
    std::string text = "a";
    AppendUtf8(text, c.c);
    EXPECT_EQ(text.substr(1), c.bytes);
    std::size_t i = 1;
    EXPECT_EQ(NextUtf8(text, i), std::optional<char32_t>(c.c));
    EXPECT_EQ(i, text.size());
  }
}

}  // namespace
}  // namespace tavik
