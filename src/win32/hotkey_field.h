// The hotkey-capture fields: the common control, which knows Ctrl, Shift and Alt, with the Win
// key captured here, and what they hold as a hotkey text.
#pragma once

#include <windows.h>

#include <string>

#include "ports/hotkeys.h"

namespace tavik::win32 {

// The Win key in the flags byte of a field's HKM_GETHOTKEY and HKM_SETHOTKEY value, beside
// HOTKEYF_SHIFT, HOTKEYF_CONTROL, HOTKEYF_ALT and HOTKEYF_EXT.
inline constexpr BYTE kHotkeyfWin = 0x10;

// Makes a key without a modifier, or with Shift alone, no hotkey in the field, and lets it take
// the Win key: a key pressed while Win is held is taken with it. The field keeps its look and
// shows "无" for nothing, as the control does.
void InitHotkeyField(HWND field);
std::string HotkeyFieldText(HWND field, const KeyNames& key_names);
void SetHotkeyField(HWND field, const std::string& text, const KeyNames& key_names);

}  // namespace tavik::win32
