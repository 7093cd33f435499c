#include "hotkeys/hotkey_table.h"

#include <string>

#include "hotkeys/hotkey_text.h"

namespace tavik {

unsigned ModifierFlags(unsigned mask) {
  unsigned flags = 0;
  if (mask & kMaskCtrl) flags |= kModControl;
  if (mask & kMaskShift) flags |= kModShift;
  if (mask & kMaskAlt) flags |= kModAlt;
  return flags;
}

bool HotkeyTable::RegisterEntryHotKey(std::size_t index) {
  if (index >= kCapacity || index >= list_.rows.size()) return false;
  const std::string& text = list_.rows[index].cells[0];
  if (!holds_atom_[index]) {
    const std::uint16_t atom = atoms_.Add("MyHotkey" + std::to_string(index));
    if (atom < kFirstStringAtom) return false;
    HotKeyIds[index] = atom - kFirstStringAtom;
    holds_atom_[index] = true;
  }
  const unsigned mask = ModifierMask(text);
  if (mask == 0) return false;
  return registrar_.Register(HotKeyIds[index], ModifierFlags(mask), KeyCodeOfText(text));
}

void HotkeyTable::UnregisterEntryHotKey(std::size_t index) {
  if (index >= kCapacity || !holds_atom_[index]) return;
  registrar_.Unregister(HotKeyIds[index]);
  atoms_.Delete(static_cast<std::uint16_t>(HotKeyIds[index] + kFirstStringAtom));
  holds_atom_[index] = false;
}

}  // namespace tavik
