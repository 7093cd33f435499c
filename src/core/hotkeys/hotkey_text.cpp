#include "hotkeys/hotkey_text.h"

#include <array>
#include <cctype>
#include <utility>

namespace tavik {
namespace {

constexpr std::size_t kCodes = 256;

// The names of the keys, by virtual-key code; empty for a code that names no key.
const std::array<std::string, kCodes>& FixedNames() {
  static const std::array<std::string, kCodes> names = [] {
    std::array<std::string, kCodes> table;
    static constexpr std::pair<unsigned, const char*> kNamed[] = {
        {0x08, "BkSp"},
        {0x09, "Tab"},
        {0x0C, "Clear"},  // the keypad's 5 with Num Lock off
        {0x0D, "Enter"},
        {0x13, "Pause"},
        {0x14, "Caps Lock"},
        {0x15, "Kana"},
        {0x16, "IME On"},
        {0x17, "Junja"},
        {0x18, "Final"},
        {0x19, "Kanji"},
        {0x1A, "IME Off"},
        {0x1B, "Esc"},
        {0x1C, "Convert"},
        {0x1D, "NonConvert"},
        {0x1E, "Accept"},
        {0x1F, "Mode Change"},
        {0x20, "Space"},
        {0x21, "PgUp"},
        {0x22, "PgDn"},
        {0x23, "End"},
        {0x24, "Home"},
        {0x25, "Left"},
        {0x26, "Up"},
        {0x27, "Right"},
        {0x28, "Down"},
        {0x29, "Select"},
        {0x2A, "Print"},
        {0x2B, "Execute"},
        {0x2C, "PrtSc"},
        {0x2D, "Ins"},
        {0x2E, "Del"},
        {0x2F, "Help"},
        {0x5D, "Apps"},
        {0x5F, "Sleep"},
        {0x6A, "Num *"},
        {0x6B, "Num +"},
        {0x6C, "Separator"},
        {0x6D, "Num -"},
        {0x6E, "Num Del"},  // the keypad's Del key, which types "." with Num Lock on
        {0x6F, "Num /"},
        {0x90, "Num Lock"},
        {0x91, "Scroll Lock"},
        {0xA6, "Browser Back"},
        {0xA7, "Browser Forward"},
        {0xA8, "Browser Refresh"},
        {0xA9, "Browser Stop"},
        {0xAA, "Browser Search"},
        {0xAB, "Browser Favorites"},
        {0xAC, "Browser Home"},
        {0xAD, "Volume Mute"},
        {0xAE, "Volume Down"},
        {0xAF, "Volume Up"},
        {0xB0, "Next Track"},
        {0xB1, "Previous Track"},
        {0xB2, "Stop Media"},
        {0xB3, "Play/Pause"},
        {0xB4, "Mail"},
        {0xB5, "Select Media"},
        {0xB6, "Launch App1"},
        {0xB7, "Launch App2"},
        // The punctuation keys by what they type on the usual (US) layout, which Chinese
        // keyboards have: a list file reads the same on every system.
        {0xBA, ";"},
        {0xBB, "="},
        {0xBC, ","},
        {0xBD, "-"},
        {0xBE, "."},
        {0xBF, "/"},
        {0xC0, "`"},
        {0xDB, "["},
        {0xDC, "\\"},
        {0xDD, "]"},
        {0xDE, "'"},
        {0xDF, "OEM 8"},
        {0xE2, "OEM 102"},  // the key between the left Shift and Z of European keyboards
        {0xF6, "Attn"},
        {0xF7, "CrSel"},
        {0xF8, "ExSel"},
        {0xF9, "ErEOF"},
        {0xFA, "Play"},
        {0xFB, "Zoom"},
        {0xFD, "PA1"},
        {0xFE, "OEM Clear"},
    };
    for (const auto& [code, name] : kNamed) table[code] = name;
    for (unsigned code = '0'; code <= '9'; ++code)
      table[code] = std::string(1, static_cast<char>(code));
    for (unsigned code = 'A'; code <= 'Z'; ++code)
      table[code] = std::string(1, static_cast<char>(code));
    for (unsigned code = 0x60; code <= 0x69; ++code) {
      table[code] = std::string("Num ").append(std::to_string(code - 0x60));
    }
    for (unsigned code = 0x70; code <= 0x87; ++code) {
      table[code] = std::string("F").append(std::to_string(code - 0x6F));
    }
    // The codes that keyboard makers give keys of their own.
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned code :
         {0x92u, 0x93u, 0x94u, 0x95u, 0x96u, 0xE1u, 0xE3u, 0xE4u, 0xE6u, 0xE9u, 0xEAu,
          0xEBu, 0xECu, 0xEDu, 0xEEu, 0xEFu, 0xF0u, 0xF1u, 0xF2u, 0xF3u, 0xF4u, 0xF5u}) {
      table[code] = std::string("OEM ").append(1, kHex[code >> 4]).append(1, kHex[code & 15]);
    }
    return table;
  }();
  return names;
}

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

// The code whose own name is `name` exactly; 0 for none.
unsigned FixedCode(std::string_view name) {
  if (name.empty()) return 0;
  const auto& names = FixedNames();
  for (unsigned code = 1; code < kCodes; ++code) {
    if (names[code] == name) return code;
  }
  return 0;
}

bool IsAnyFixedName(std::string_view name) {
  for (const std::string& fixed : FixedNames()) {
    if (!fixed.empty() && EqualIgnoringCase(fixed, name)) return true;
  }
  return false;
}

// Removes `prefix` from the front of `text` if it is there, letter case ignored or not.
bool TakePrefix(std::string_view& text, std::string_view prefix, bool ignore_case) {
  if (text.size() < prefix.size()) return false;
  const std::string_view front = text.substr(0, prefix.size());
  if (ignore_case ? !EqualIgnoringCase(front, prefix) : front != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// Each modifier's prefix in a hotkey text, in the order of the text.
constexpr std::pair<unsigned, std::string_view> kPrefixes[] = {
    {kMaskShift, "Shift+"}, {kMaskCtrl, "Ctrl+"}, {kMaskAlt, "Alt+"}, {kMaskWin, "Win+"}};

// Takes the modifier prefixes off the front of `text`, in any order; the mask they name.
unsigned TakeModifiers(std::string_view& text, bool ignore_case) {
  unsigned mask = 0;
  for (bool taken = true; taken;) {
    taken = false;
    for (const auto& [bit, prefix] : kPrefixes) {
      if (TakePrefix(text, prefix, ignore_case)) {
        mask |= bit;
        taken = true;
      }
    }
    if (ignore_case && TakePrefix(text, "^", false)) {
      mask |= kMaskCtrl;
      taken = true;
    }
  }
  return mask;
}

// The modifier keys, which are never the key of a hotkey (the layout names them all the same:
// Shift and left Shift are both "Shift").
bool IsModifierKey(unsigned key) {
  return (key >= 0x10 && key <= 0x12) || key == 0x5B || key == 0x5C || (key >= 0xA0 && key <= 0xA5);
}

}  // namespace

std::string KeyName(unsigned key, const KeyNames& layout) {
  if (key == 0 || key >= kCodes || IsModifierKey(key)) return {};
  const std::string& fixed = FixedNames()[key];
  if (!fixed.empty()) return fixed;
  std::string name = layout.LayoutKeyName(key);
  return IsAnyFixedName(name) ? std::string() : name;
}

std::string ModifierPrefix(unsigned mask) {
  std::string text;
  for (const auto& [bit, prefix] : kPrefixes) {
    if (mask & bit) text += prefix;
  }
  return text;
}

std::string FormatHotKeyText(KeyCombination combination, const KeyNames& layout) {
  const std::string name = KeyName(combination.key, layout);
  if (name.empty()) return {};
  return ModifierPrefix(combination.mask) + name;
}

KeyCombination ParseHotKeyText(std::string_view text, const KeyNames& layout) {
  const unsigned mask = TakeModifiers(text, true);
  if (text.empty()) return {};
  for (unsigned key = 8; key <= 255; ++key) {
    if (EqualIgnoringCase(KeyName(key, layout), text)) return {key, mask};
  }
  return {};
}

unsigned ModifierMask(std::string_view text) {
  unsigned mask = 0;
  if (text.find("Ctrl") != std::string_view::npos) mask |= kMaskCtrl;
  if (text.find("Shift") != std::string_view::npos) mask |= kMaskShift;
  if (text.find("Alt") != std::string_view::npos) mask |= kMaskAlt;
  if (text.find("Win") != std::string_view::npos) mask |= kMaskWin;
  return mask;
}

std::string_view KeyPart(std::string_view text) {
  std::string_view rest = text;
  TakeModifiers(rest, false);
  if (FixedCode(rest) != 0) return rest;
  const std::size_t plus = text.rfind('+');
  return plus == std::string_view::npos ? text : text.substr(plus + 1);
}

std::string_view ModifierPart(std::string_view text) {
  std::string_view modifiers = text.substr(0, text.size() - KeyPart(text).size());
  if (!modifiers.empty() && modifiers.back() == '+') modifiers.remove_suffix(1);
  return modifiers;
}

unsigned KeyCodeOfText(std::string_view text) {
  return FixedCode(KeyPart(text));
}

}  // namespace tavik
