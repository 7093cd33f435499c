// The alias of any path text and dialog file name, checked by what it must be rather than by
// the rule written out again: a name taken from the path is the path's end after a backslash
// and holds none; what comes before the last backslash never matters; and an alias of a path is
// its own alias.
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
  const bool from_path = !path.empty() && path.back() != '\\';
  if (from_path) {
    Check(!alias.empty() && alias.find('\\') == std::string::npos);
    Check(path.ends_with(alias));
    Check(alias.size() == path.size() || path[path.size() - alias.size() - 1] == '\\');
    // A name is its own alias, whatever the dialog holds.
    Check(tavik::AliasOf(alias, "") == alias);
  } else {
    Check(alias == dialog);
  }
  // Folders in front change nothing.
  Check(tavik::AliasOf("C:\\前面\\" + std::string(path), dialog) == alias);
  return 0;
}
