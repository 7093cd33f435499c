#include "hotkeys/hotkey_table.h"

#include <string>
#include <utility>

#include "hotkeys/hotkey_text.h"

namespace tavik {

namespace {

// Each modifier's bit in a hotkey text's mask and in the window manager's flags.
constexpr std::pair<unsigned, unsigned> kModifierBits[] = {
    {kMaskCtrl, kModControl}, {kMaskShift, kModShift}, {kMaskAlt, kModAlt}, {kMaskWin, kModWin}};

}  // namespace

unsigned ModifierFlags(unsigned mask) {
  unsigned flags = 0;
  for (const auto& [mask_bit, flag] : kModifierBits) {
    if (mask & mask_bit) flags |= flag;
  }
  return flags;
}

unsigned MaskOfModifierFlags(unsigned flags) {
  unsigned mask = 0;
  for (const auto& [mask_bit, flag] : kModifierBits) {
    if (flags & flag) mask |= mask_bit;
  }
  return mask;
}

HotkeyTable::Slot* HotkeyTable::AcquireSlot(ListRow& row) {
  if (row.slot >= 0) return &slots_[static_cast<std::size_t>(row.slot)];
  for (std::size_t i = 0; i < kCapacity; ++i) {
    if (slots_[i].in_use) continue;
    const std::uint16_t atom = atoms_.Add("MyHotkey" + std::to_string(i));
    if (atom < kFirstStringAtom) return nullptr;
    slots_[i] = Slot{true, std::nullopt};
    HotKeyIds[i] = atom - kFirstStringAtom;
    row.slot = static_cast<int>(i);
    return &slots_[i];
  }
  return nullptr;
}

HotkeyTable::Slot* HotkeyTable::SlotOf(std::size_t index) {
  if (index >= list_.rows.size() || list_.rows[index].slot < 0) return nullptr;
  return &slots_[static_cast<std::size_t>(list_.rows[index].slot)];
}

void HotkeyTable::FreeSlot(ListRow& row) {
  if (row.slot < 0) return;
  const auto index = static_cast<std::size_t>(row.slot);
  Slot& slot = slots_[index];
  if (slot.registered) registrar_.Unregister(HotKeyIds[index]);
  atoms_.Delete(static_cast<std::uint16_t>(HotKeyIds[index] + kFirstStringAtom));
  slot = Slot{};
  row.slot = -1;
}

HotkeyTable::Refusal HotkeyTable::Register(std::size_t index) {
  if (index >= list_.rows.size()) return Refusal::kListFull;
  ListRow& row = list_.rows[index];
  Slot* slot = AcquireSlot(row);
  if (slot == nullptr) return Refusal::kListFull;
  const std::string& text = row.cells[0];
  const unsigned mask = ModifierMask(text);
  if (mask == 0) return Refusal::kNoModifier;
  const Combination wanted{ModifierFlags(mask), KeyCodeOfText(text)};
  // Key 0 is no key: the window manager would take it, and the entry would never fire.
  if (wanted.key == 0) return Refusal::kUnsupportedKey;
  if (NeverReachesPrograms(wanted.flags, wanted.key)) return Refusal::kKeptBySystem;
  if (slot->registered == wanted) return Refusal::kNone;
  for (const Slot& other : slots_) {
    if (&other != slot && other.registered == wanted) return Refusal::kTakenByEntry;
  }

  const int id = HotKeyIds[static_cast<std::size_t>(row.slot)];
  const std::optional<Combination> previous = slot->registered;
  if (previous) registrar_.Unregister(id);
  slot->registered.reset();
  if (registrar_.Register(id, wanted.flags, wanted.key)) {
    slot->registered = wanted;
    return Refusal::kNone;
  }
  if (previous && registrar_.Register(id, previous->flags, previous->key)) {
    slot->registered = previous;
  }
  return WindowsKeeps(wanted.flags, wanted.key) ? Refusal::kKeptBySystem
                                                : Refusal::kTakenElsewhere;
}

void HotkeyTable::UnregisterEntryHotKey(std::size_t index) {
  Slot* slot = SlotOf(index);
  if (slot == nullptr || !slot->registered) return;
  registrar_.Unregister(HotKeyIds[static_cast<std::size_t>(list_.rows[index].slot)]);
  slot->registered.reset();
}

void HotkeyTable::DeleteEntry(std::size_t index) {
  if (index >= list_.rows.size()) return;
  FreeSlot(list_.rows[index]);
  list_.rows.erase(list_.rows.begin() + static_cast<std::ptrdiff_t>(index));
  list_.Changed();
}

void HotkeyTable::ReleaseAll() {
  for (std::size_t i = list_.rows.size(); i-- > 0;) FreeSlot(list_.rows[i]);
}

int HotkeyTable::HotKeyId(std::size_t index) const {
  if (index >= list_.rows.size() || list_.rows[index].slot < 0) return 0;
  return HotKeyIds[static_cast<std::size_t>(list_.rows[index].slot)];
}

std::optional<std::size_t> HotkeyTable::EntryOfId(int id) const {
  for (std::size_t i = 0; i < list_.rows.size(); ++i) {
    const int slot = list_.rows[i].slot;
    if (slot >= 0 && HotKeyIds[static_cast<std::size_t>(slot)] == id &&
        slots_[static_cast<std::size_t>(slot)].registered) {
      return i;
    }
  }
  return std::nullopt;
}

bool HotkeyTable::Registered(std::size_t index) const {
  if (index >= list_.rows.size() || list_.rows[index].slot < 0) return false;
  return slots_[static_cast<std::size_t>(list_.rows[index].slot)].registered.has_value();
}

}  // namespace tavik
