#include "hotkeys/windows_keys.h"

#include <utility>

namespace tavik {
namespace {

constexpr unsigned kModifiers = kModAlt | kModControl | kModShift | kModWin;

// The shell's Win shortcuts beside the Win key with a letter or a digit (the help page lists
// them, help/hotkeys.htm).
constexpr std::pair<unsigned, unsigned> kShellShortcuts[] = {
    {kModWin, 0x09},  // Tab: task view
    {kModWin, 0x20},  // Space: the next input language
    {kModWin, 0x24},  // Home: minimise all but the active window
    {kModWin, 0x25},  // Left, Right, Up, Down: snap the window
    {kModWin, 0x26},
    {kModWin, 0x27},
    {kModWin, 0x28},
    {kModWin, 0x13},  // Pause: the system's settings
    {kModWin, 0x2C},  // PrtSc: a screenshot into Pictures
    {kModWin, 0x1B},  // Esc: the magnifier ends
    {kModWin, 0xBB},  // =, -: the magnifier zooms
    {kModWin, 0xBD},
    {kModWin, 0xBC},  // ,: peek at the desktop
    {kModWin, 0xBE},  // . and ;: the emoji panel
    {kModWin, 0xBA},
    {kModWin | kModShift, 'S'},   // a screen snip
    {kModWin | kModShift, 'M'},   // the minimised windows back
    {kModWin | kModShift, 0x25},  // the window to the next monitor
    {kModWin | kModShift, 0x27},
    {kModWin | kModControl, 'D'},   // virtual desktops: a new one,
    {kModWin | kModControl, 0x73},  // F4: close it,
    {kModWin | kModControl, 0x25},  // the one to the left, to the right
    {kModWin | kModControl, 0x27},
    {kModWin | kModControl, 0x0D},             // Enter: the narrator
    {kModWin | kModAlt, 'R'},                  // the game bar records,
    {kModWin | kModAlt, 'G'},                  // records what just happened,
    {kModWin | kModAlt, 0x2C},                 // takes a screenshot
    {kModWin | kModControl | kModShift, 'B'},  // the graphics driver restarts
    {kModControl | kModShift, 0x1B},           // Ctrl+Shift+Esc: the task manager
};

}  // namespace

bool NeverReachesPrograms(unsigned flags, unsigned key) {
  flags &= kModifiers;
  return (flags == kModWin && key == 'L') ||
         (flags == (kModControl | kModAlt) && (key == 0x2E || key == 0x6E));
}

bool WindowsKeeps(unsigned flags, unsigned key) {
  flags &= kModifiers;
  if (NeverReachesPrograms(flags, key)) return true;
  if (flags == kModWin && ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))) {
    return true;
  }
  for (const auto& [shortcut_flags, shortcut_key] : kShellShortcuts) {
    if (flags == shortcut_flags && key == shortcut_key) return true;
  }
  return false;
}

}  // namespace tavik
