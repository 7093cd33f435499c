// The registrations of the hotkey list's entries with the window manager.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "app/report_list.h"
#include "ports.h"

namespace tavik {

// Windows' modifier flags for RegisterHotKey.
inline constexpr unsigned kModAlt = 0x0001;
inline constexpr unsigned kModControl = 0x0002;
inline constexpr unsigned kModShift = 0x0004;

// Window-manager flags for a modifier mask (Ctrl 1, Shift 2, Alt 4).
unsigned ModifierFlags(unsigned mask);

class HotkeyTable {
 public:
  // Entries beyond this many stay in the list and its file but are never registered.
  static constexpr std::size_t kCapacity = 256;

  HotkeyTable(const ReportList& list, AtomTable& atoms, HotkeyRegistrar& registrar)
      : list_(list), atoms_(atoms), registrar_(registrar) {}

  // Registers the entry at `index` under the identifier of its atom "MyHotkey<index>"; true when
  // the window manager accepted the combination. Holds one atom reference per position at most.
  bool RegisterEntryHotKey(std::size_t index);

  // Withdraws the registration of the position and releases its atom reference, if it holds one.
  void UnregisterEntryHotKey(std::size_t index);

  // The identifier recorded for a position (0 before its first registration).
  int HotKeyId(std::size_t index) const { return index < kCapacity ? HotKeyIds[index] : 0; }

 private:
  static constexpr std::uint16_t kFirstStringAtom = 0xC000;

  const ReportList& list_;
  AtomTable& atoms_;
  HotkeyRegistrar& registrar_;
  std::array<int, kCapacity> HotKeyIds{};
  std::array<bool, kCapacity> holds_atom_{};
};

}  // namespace tavik
