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
  // The UTF-8 form of GBK bytes; bytes that are not valid GBK become a replacement character.
  virtual std::string FromGbk(std::string_view gbk) const = 0;
};

}  // namespace tavik
