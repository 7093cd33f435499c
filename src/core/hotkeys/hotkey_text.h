// The hotkey text ("Shift+Ctrl+Alt+" prefixes, then the key name) and what it stands for.
#pragma once

#include <string_view>

namespace tavik {

// Modifier mask of a hotkey text: Ctrl 1, Shift 2, Alt 4.
inline constexpr unsigned kMaskCtrl = 1;
inline constexpr unsigned kMaskShift = 2;
inline constexpr unsigned kMaskAlt = 4;

// Which of Ctrl, Shift and Alt the text names anywhere (a case-sensitive search).
unsigned ModifierMask(std::string_view text);

// The virtual-key code of the key after the last "+", or 0 when the key is not supported.
unsigned KeyCodeOfText(std::string_view text);

}  // namespace tavik
