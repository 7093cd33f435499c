// The registrations of the hotkey list's entries with the window manager.
//
// Each entry that has been registered once holds a slot of `HotKeyIds` until it is deleted: the
// slot's atom "MyHotkey<slot>" gives the identifier, and one reference to it is held for as long
// as the slot is in use. Identifiers thus follow entries, whatever deletions and sorting do to
// their positions, and every atom reference added is released exactly once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/report_list.h"
#include "hotkeys/windows_keys.h"
#include "ports/hotkeys.h"
#include "ports/system.h"

namespace tavik {

// Window-manager flags for a modifier mask (Ctrl 1, Shift 2, Alt 4, Win 8).
unsigned ModifierFlags(unsigned mask);
// The modifier mask of a hotkey text made from the Alt, Ctrl, Shift and Win flags (others
// ignored).
unsigned MaskOfModifierFlags(unsigned flags);

class HotkeyTable {
 public:
  // At most this many entries are registered; entries beyond stay in the list, unregistered.
  static constexpr std::size_t kCapacity = 256;

  HotkeyTable(ReportList& list, AtomTable& atoms, HotkeyRegistrar& registrar)
      : list_(list), atoms_(atoms), registrar_(registrar) {}

  // Why a registration did not take.
  enum class Refusal {
    kNone,            // registered
    kNoModifier,      // the hotkey text names no Ctrl, Shift, Alt or Win
    kUnsupportedKey,  // its key is none that a hotkey can have
    kTakenByEntry,    // another entry of the list holds the combination
    kTakenElsewhere,  // the window manager refused it: another program holds it
    kKeptBySystem,    // Windows keeps the combination for itself
    kListFull,        // no identifier is left for the entry
  };

  // Registers the hotkey text of the entry at `index`; true when its combination is now
  // registered. A combination the entry had before is withdrawn once the new one is accepted;
  // when the new one is refused, the old one stays in force.
  bool RegisterEntryHotKey(std::size_t index) { return Register(index) == Refusal::kNone; }
  // The same, saying why a registration did not take.
  Refusal Register(std::size_t index);

  // Withdraws the registration of the entry at `index`, if it has one.
  void UnregisterEntryHotKey(std::size_t index);

  // Deletes the entry at `index`, with its registration and its slot.
  void DeleteEntry(std::size_t index);

  // Withdraws every registration and frees every slot (at shutdown).
  void ReleaseAll();

  // The identifier of the entry at `index`; 0 when it holds no slot.
  int HotKeyId(std::size_t index) const;
  bool Registered(std::size_t index) const;
  // The entry whose registration the identifier of a hotkey message names; nullopt for none.
  std::optional<std::size_t> EntryOfId(int id) const;

 private:
  struct Combination {
    unsigned flags;
    unsigned key;
    bool operator==(const Combination&) const = default;
  };
  struct Slot {
    bool in_use = false;  // holds one reference to the atom of its identifier
    std::optional<Combination> registered;
  };
  static constexpr std::uint16_t kFirstStringAtom = 0xC000;

  // The slot of the entry, taking a free one if it has none; nullptr when all are taken.
  Slot* AcquireSlot(ListRow& row);
  Slot* SlotOf(std::size_t index);
  void FreeSlot(ListRow& row);

  ReportList& list_;
  AtomTable& atoms_;
  HotkeyRegistrar& registrar_;
  std::array<int, kCapacity> HotKeyIds{};
  std::array<Slot, kCapacity> slots_{};
};

}  // namespace tavik
