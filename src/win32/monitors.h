// The monitors of the desktop as the window manager has them now.
#pragma once

#include <windows.h>

#include <vector>

#include "base/screen_rect.h"
#include "ui/placement.h"

namespace tavik::win32 {

inline ScreenRect ToScreenRect(const RECT& rect) {
  return {rect.left, rect.top, rect.right, rect.bottom};
}
inline RECT ToRect(const ScreenRect& rect) {
  return {rect.left, rect.top, rect.right, rect.bottom};
}

// Every monitor with its work area, the primary one marked.
std::vector<Monitor> DesktopMonitors();

// The primary monitor: its top left corner is 0, 0 of the virtual screen.
HMONITOR PrimaryMonitor();
ScreenRect PrimaryMonitorArea();
// The DPI of the primary monitor (the system's before Windows 8.1).
UINT PrimaryMonitorDpi();

}  // namespace tavik::win32
