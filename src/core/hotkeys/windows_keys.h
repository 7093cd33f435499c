// The key combinations that Windows keeps for itself.
#pragma once

namespace tavik {

// Windows' modifier flags for RegisterHotKey.
inline constexpr unsigned kModAlt = 0x0001;
inline constexpr unsigned kModControl = 0x0002;
inline constexpr unsigned kModShift = 0x0004;
inline constexpr unsigned kModWin = 0x0008;

// Combinations that never reach a program, whatever RegisterHotKey answers: the system takes
// them before any program sees them (Win+L locks the computer, Ctrl+Alt+Del is the secure
// attention sequence).
bool NeverReachesPrograms(unsigned flags, unsigned key);

// Combinations that Windows or its shell use: the Win key with a letter or a digit, and the
// shell's other Win shortcuts. Windows reserves the combinations with the Win key for itself;
// RegisterHotKey refuses those its shell holds.
bool WindowsKeeps(unsigned flags, unsigned key);

}  // namespace tavik
