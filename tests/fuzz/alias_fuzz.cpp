// The alias rule on any path text and dialog file name: the part after the last backslash, or
// the dialog's file name when that part is empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "favourites/favourites.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input is the path text, a NUL, and the dialog's file name.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view path = input.substr(0, split);
  const std::string_view dialog =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  const std::string alias = tavik::AliasOf(path, dialog);
  const std::size_t slash = path.rfind('\\');
  const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  Check(alias == (last.empty() ? dialog : last));
  return 0;
}
