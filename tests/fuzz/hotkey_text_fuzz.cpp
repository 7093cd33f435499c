// The hotkey text operations on any text: the modifier mask, the key code, the modifier part,
// and parse and format, which must agree with each other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fakes.h"
#include "hotkeys/hotkey_text.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tavik::testing::FakeKeyNames layout;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const unsigned mask = tavik::ModifierMask(text);
  Check(mask <= (tavik::kMaskCtrl | tavik::kMaskShift | tavik::kMaskAlt | tavik::kMaskWin));
  const std::string_view modifiers = tavik::ModifierPart(text);
  Check(modifiers.size() <= text.size());
  Check(text.substr(0, modifiers.size()) == modifiers);
  const unsigned key = tavik::KeyCodeOfText(text);
  Check(key <= 0xFF);
  Check(text.ends_with(tavik::KeyPart(text)));

  // Whatever a text names, its own hotkey text names it again.
  const tavik::KeyCombination parsed = tavik::ParseHotKeyText(text, layout);
  if (parsed.key != 0) {
    const std::string formatted = tavik::FormatHotKeyText(parsed, layout);
    if (!formatted.empty()) Check(tavik::ParseHotKeyText(formatted, layout) == parsed);
  }

  // Any combination that has a text reads back from it as itself, and its key is the one that
  // is registered, unless the layout alone names it.
  if (size >= 2) {
    const tavik::KeyCombination combination{data[0], data[1] & 15u};
    const std::string formatted = tavik::FormatHotKeyText(combination, layout);
    if (!formatted.empty()) {
      Check(tavik::ParseHotKeyText(formatted, layout) == combination);
      Check(tavik::ModifierMask(formatted) == combination.mask);
      const unsigned code = tavik::KeyCodeOfText(formatted);
      Check(code == combination.key || code == 0);
    }
  }
  return 0;
}
