#include "hotkeys/hotkey_text.h"

#include <array>
#include <utility>

namespace tavik {

unsigned ModifierMask(std::string_view text) {
  unsigned mask = 0;
  if (text.find("Ctrl") != std::string_view::npos) mask |= kMaskCtrl;
  if (text.find("Shift") != std::string_view::npos) mask |= kMaskShift;
  if (text.find("Alt") != std::string_view::npos) mask |= kMaskAlt;
  return mask;
}

unsigned KeyCodeOfText(std::string_view text) {
  const std::size_t plus = text.rfind('+');
  const std::string_view key = plus == std::string_view::npos ? text : text.substr(plus + 1);

  if (key.size() == 1 && ((key[0] >= '0' && key[0] <= '9') || (key[0] >= 'A' && key[0] <= 'Z'))) {
    return static_cast<unsigned char>(key[0]);
  }
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
    unsigned number = 0;
    for (char c : key.substr(1)) {
      if (c < '0' || c > '9') return 0;
      number = number * 10 + static_cast<unsigned>(c - '0');
    }
    if (key[1] != '0' && number >= 1 && number <= 12) return 0x70 + number - 1;
    return 0;
  }
  // "Pause" stands for code 144 and "Num Del" for 46, whatever key the name came from.
  static constexpr std::array<std::pair<std::string_view, unsigned>, 11> kNamed = {{
      {"-", 189},
      {"=", 187},
      {"Pause", 144},
      {"Ins", 45},
      {"Num Del", 46},
      {"Home", 36},
      {"End", 35},
      {"Left", 37},
      {"Right", 39},
      {"Up", 38},
      {"Down", 40},
  }};
  for (const auto& [name, code] : kNamed) {
    if (key == name) return code;
  }
  return 0;
}

}  // namespace tavik
