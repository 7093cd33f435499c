// Text conversion between the program's UTF-8 and the encoding of the list files.
#pragma once

#include <string>
#include <string_view>

namespace tavik {

// Converts between the program's UTF-8 texts and GBK (code page 936), the encoding of the list
// files.
class TextCodec {
 public:
  virtual ~TextCodec() = default;
  // Writes the GBK form of `utf8` into `gbk`; false when a character has no GBK form.
  virtual bool ToGbk(std::string_view utf8, std::string& gbk) const = 0;
  // Writes the UTF-8 form of GBK bytes into `utf8`; false when some bytes are not valid GBK.
  // Each byte that starts no valid GBK character becomes one replacement character (U+FFFD),
  // and the bytes after it are read on.
  virtual bool FromGbk(std::string_view gbk, std::string& utf8) const = 0;
};

}  // namespace tavik
