#include "hotkeys/hotkey_text.h"

#include <array>
#include <cctype>
#include <utility>

namespace tavik {
namespace {

// Keys whose names the key-code table expects, named the same on every keyboard layout.
constexpr std::array<std::pair<unsigned, std::string_view>, 5> kFixedLayoutNames = {{
    {0xBD, "-"},        // VK_OEM_MINUS
    {0xBB, "="},        // VK_OEM_PLUS, the equals key
    {0x13, "Pause"},    // VK_PAUSE
    {0x90, "Pause"},    // VK_NUMLOCK shares the scan code of Pause
    {0x6E, "Num Del"},  // VK_DECIMAL, the keypad's Del key
}};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Removes `prefix` from the front of `text` if it is there, letter case ignored.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (text.size() < prefix.size() || !EqualIgnoringCase(text.substr(0, prefix.size()), prefix)) {
    return false;
  }
  text.remove_prefix(prefix.size());
  return true;
}

}  // namespace

std::string KeyName(unsigned key, const KeyNames& layout) {
  static constexpr std::array<std::pair<unsigned, std::string_view>, 15> kNamed = {{
      {0x08, "BkSp"},
      {0x09, "Tab"},
      {0x0D, "Enter"},
      {0x1B, "Esc"},
      {0x20, "Space"},
      {0x21, "PgUp"},
      {0x22, "PgDn"},
      {0x23, "End"},
      {0x24, "Home"},
      {0x25, "Left"},
      {0x26, "Up"},
      {0x27, "Right"},
      {0x28, "Down"},
      {0x2D, "Ins"},
      {0x2E, "Del"},
  }};
  if (key == 0) return {};
  for (const auto& [code, name] : kNamed) {
    if (code == key) return std::string(name);
  }
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
    return std::string(1, static_cast<char>(key));
  }
  if (key >= 0x60 && key <= 0x69) return std::string(1, static_cast<char>('0' + key - 0x60));
  if (key >= 0x70 && key <= 0x87) return std::string("F").append(std::to_string(key - 0x6F));
  for (const auto& [code, name] : kFixedLayoutNames) {
    if (code == key) return std::string(name);
  }
  return layout.LayoutKeyName(key);
}

std::string FormatHotKeyText(KeyCombination combination, const KeyNames& layout) {
  const std::string name = KeyName(combination.key, layout);
  if (name.empty()) return {};
  return ModifierPrefix(combination.mask) + name;
}

std::string ModifierPrefix(unsigned mask) {
  std::string text;
  if (mask & kMaskShift) text += "Shift+";
  if (mask & kMaskCtrl) text += "Ctrl+";
  if (mask & kMaskAlt) text += "Alt+";
  return text;
}

KeyCombination ParseHotKeyText(std::string_view text, const KeyNames& layout) {
  unsigned mask = 0;
  for (;;) {
    if (TakePrefix(text, "Shift+")) {
      mask |= kMaskShift;
    } else if (TakePrefix(text, "Ctrl+") || TakePrefix(text, "^")) {
      mask |= kMaskCtrl;
    } else if (TakePrefix(text, "Alt+")) {
      mask |= kMaskAlt;
    } else {
      break;
    }
  }
  if (text.empty()) return {};
  for (unsigned key = 8; key <= 255; ++key) {
    if (EqualIgnoringCase(KeyName(key, layout), text)) return {key, mask};
  }
  return {};
}

std::string_view ModifierPart(std::string_view text) {
  const std::size_t plus = text.rfind('+');
  return plus == std::string_view::npos ? std::string_view() : text.substr(0, plus);
}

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
