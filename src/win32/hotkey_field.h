// The hotkey-capture fields: what they hold as a hotkey text, and filling one from a text.
#pragma once

#include <windows.h>

#include <string>

#include "ports/hotkeys.h"

namespace tavik::win32 {

// Makes a key without a modifier, or with Shift alone, no hotkey in the field.
void InitHotkeyField(HWND field);
std::string HotkeyFieldText(HWND field, const KeyNames& key_names);
void SetHotkeyField(HWND field, const std::string& text, const KeyNames& key_names);

}  // namespace tavik::win32
