// Which windows the hide actions take: what a person sees as a window, and nothing of Windows
// itself (the taskbars and the desktop only as the options say), nothing that is not on screen
// for the user, nothing that lives for a moment (a menu, a tooltip, an input method's window).
#pragma once

#include <string>

#include "ports/desktop.h"

namespace tavik {

enum class WindowKind {
  kOrdinary,   // a window with a taskbar button of its own
  kOwned,      // owned by another window (a dialog, a palette): goes with its owner
  kTool,       // a tool window of its own: an input method's status bar, a desktop gadget
  kTaskbar,    // a taskbar: Shell_TrayWnd, and Shell_SecondaryTrayWnd on each further monitor
  kDesktop,    // the desktop: Progman and the WorkerW windows with the wallpaper or the icons
  kShell,      // the shell's own surfaces: Start, search, the notification centre, task view
  kTransient,  // a menu, a tooltip, a drop-down list, the input method's windows
  kCloaked,    // shown to the window manager but not on screen for the user
  kMain,       // the program's main window
  kClock,      // the program's clock
};

// The kind of a window of another program, by its class and what the window manager says of it.
WindowKind KindOf(const std::string& class_name, const WindowFacts& facts);

// What a hide mode does with a window of a kind that is visible.
enum class Take {
  kNo,
  kYes,              // modes 2 and 3: when its title or class matches
  kWithOwner,        // as the window that owns it, if that is on screen; else as its own
  kIfTaskbarOption,  // "全隐藏时隐藏任务栏"
  kIfDesktopOption,  // "全隐藏时隐藏桌面图标"
};

// Mode 0 hide all, 1 hide active, 2 by title, 3 by class.
Take RuleFor(WindowKind kind, int mode);

}  // namespace tavik
