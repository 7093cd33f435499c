// The hotkey text ("Shift+Ctrl+Alt+Win+" prefixes, then the key name) and what it stands for.
#pragma once

#include <string>
#include <string_view>

#include "ports/hotkeys.h"

namespace tavik {

// Modifier mask of a hotkey text: Ctrl 1, Shift 2, Alt 4, Win 8.
inline constexpr unsigned kMaskCtrl = 1;
inline constexpr unsigned kMaskShift = 2;
inline constexpr unsigned kMaskAlt = 4;
inline constexpr unsigned kMaskWin = 8;

// A key with its modifiers (a mask as above). Key 0 is no hotkey at all.
struct KeyCombination {
  unsigned key = 0;
  unsigned mask = 0;
  bool operator==(const KeyCombination&) const = default;
};

// The name of a virtual key in a hotkey text; empty when the key has none. Every key of a
// keyboard has a name of the program's own, the same on every system, and each name belongs to
// one key only, so that a text gives back the key it was made from. Codes that name no key
// (reserved, unassigned, the modifier keys themselves) take the keyboard layout's name, if it
// has one that no other key has: such a text can be shown and read, but not registered.
std::string KeyName(unsigned key, const KeyNames& layout);

// "Shift+", "Ctrl+", "Alt+" and "Win+", in that order, for the modifiers of the mask.
std::string ModifierPrefix(unsigned mask);

// The hotkey text of a combination; empty for no key or a key without a name.
std::string FormatHotKeyText(KeyCombination combination, const KeyNames& layout);

// The combination a hotkey text names, letter case ignored; empty when it names no key.
KeyCombination ParseHotKeyText(std::string_view text, const KeyNames& layout);

// Which of Ctrl, Shift, Alt and Win the text names anywhere (a case-sensitive search).
unsigned ModifierMask(std::string_view text);

// The virtual-key code of the text's key, or 0 when it names no key that a hotkey can have.
unsigned KeyCodeOfText(std::string_view text);

// The key part of a text: what follows the modifier prefixes at its front when that is a key's
// name ("Ctrl+Num +" gives "Num +"), otherwise the text after the last "+".
std::string_view KeyPart(std::string_view text);

// The text before the key part, without the "+" that ends it; empty when there is none.
std::string_view ModifierPart(std::string_view text);

}  // namespace tavik
