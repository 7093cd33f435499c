/*
 * Translates between the value of a hotkey control, which has the key code in its low byte and
 * modifier flags in its high byte, and the program's hotkey texts, going through a key and a mask
 * of kMask bits.
 */
#include "hotkey_field.h"

#include <commctrl.h>

#include "hotkeys/hotkey_text.h"

namespace tavik::win32 {
namespace {

// Keys whose field value carries HOTKEYF_EXT, so that the field names them right.
bool IsExtendedKey(unsigned key) {
  return (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE ||
         key == VK_DIVIDE || key == VK_NUMLOCK || (key >= VK_LWIN && key <= VK_APPS);
}

}  // namespace

void InitHotkeyField(HWND field) {
  // The zero means that no modifier is put in for a combination the rules turn down.
  SendMessageW(field, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S, 0);
}

std::string HotkeyFieldText(HWND field, const KeyNames& key_names) {
  // Ctrl+Alt+A arrives as 0x0641: key 0x41, flags 2 | 4. HOTKEYF_EXT is dropped here and worked
  // out again from the key in SetHotkeyField.
  const auto value = static_cast<WORD>(SendMessageW(field, HKM_GETHOTKEY, 0, 0));
  const BYTE flags = HIBYTE(value);
  unsigned mask = 0;
  if (flags & HOTKEYF_CONTROL) mask |= kMaskCtrl;
  if (flags & HOTKEYF_SHIFT) mask |= kMaskShift;
  if (flags & HOTKEYF_ALT) mask |= kMaskAlt;
  return FormatHotKeyText({LOBYTE(value), mask}, key_names);
}

void SetHotkeyField(HWND field, const std::string& text, const KeyNames& key_names) {
  const KeyCombination combination = ParseHotKeyText(text, key_names);
  BYTE flags = 0;
  if (combination.mask & kMaskCtrl) flags |= HOTKEYF_CONTROL;
  if (combination.mask & kMaskShift) flags |= HOTKEYF_SHIFT;
  if (combination.mask & kMaskAlt) flags |= HOTKEYF_ALT;
  if (IsExtendedKey(combination.key)) flags |= HOTKEYF_EXT;
  SendMessageW(field, HKM_SETHOTKEY, MAKEWORD(combination.key, flags), 0);
}

}  // namespace tavik::win32
