// The hotkey text ("Shift+Ctrl+Alt+" prefixes, then the key name) and what it stands for.
#pragma once

#include <string>
#include <string_view>

#include "ports/hotkeys.h"

namespace tavik {

// Modifier mask of a hotkey text: Ctrl 1, Shift 2, Alt 4.
inline constexpr unsigned kMaskCtrl = 1;
inline constexpr unsigned kMaskShift = 2;
inline constexpr unsigned kMaskAlt = 4;

// A key with its modifiers (a mask as above). Key 0 is no hotkey at all.
struct KeyCombination {
  unsigned key = 0;
  unsigned mask = 0;
  bool operator==(const KeyCombination&) const = default;
};

// The name of a virtual key in a hotkey text; empty when the key has none.
std::string KeyName(unsigned key, const KeyNames& layout);

// "Shift+", "Ctrl+" and "Alt+", in that order, for the modifiers of the mask.
std::string ModifierPrefix(unsigned mask);

// The hotkey text of a combination; empty for no key or a key without a name.
std::string FormatHotKeyText(KeyCombination combination, const KeyNames& layout);

// The combination a hotkey text names, letter case ignored; empty when it names no key.
KeyCombination ParseHotKeyText(std::string_view text, const KeyNames& layout);

// Which of Ctrl, Shift and Alt the text names anywhere (a case-sensitive search).
unsigned ModifierMask(std::string_view text);

// The virtual-key code of the key after the last "+", or 0 when the key is not supported.
unsigned KeyCodeOfText(std::string_view text);

// The text before the last "+"; empty when there is none.
std::string_view ModifierPart(std::string_view text);

}  // namespace tavik
