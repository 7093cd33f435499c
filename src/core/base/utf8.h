// UTF-8, strictly: no overlong forms, no surrogates, nothing beyond U+10FFFF.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavik {

// The character that starts at byte `i`, moving `i` past it; nullopt (and `i` unchanged) where
// no well-formed character starts.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& i);

bool IsValidUtf8(std::string_view text);

// Appends the UTF-8 form of a character (a surrogate or a value beyond U+10FFFF is not one).
void AppendUtf8(std::string& text, char32_t c);

}  // namespace tavik
