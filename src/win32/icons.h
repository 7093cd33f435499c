// Icons at the size that the system asks for. Each icon resource of the program has a frame for
// every scale of Windows, so a frame is picked, never a smaller one stretched.
#pragma once

#include <windows.h>

namespace tavik::win32 {

enum class IconSize {
  kSmall,  // SM_CXSMICON: title bar, notification area, the page tabs
  kLarge,  // SM_CXICON: the window switcher
};

// The side of a small or large icon at `dpi`; 0 for the system's DPI, which the notification
// area uses.
int IconPixels(IconSize size, UINT dpi);

// Icon resource `resource` at `pixels` square, or nullptr; the caller destroys it.
HICON LoadIconAt(int resource, int pixels);

// The program's icon at the small or large size for `dpi` (0: the system's DPI); the caller
// destroys it.
HICON ProgramIcon(IconSize size, UINT dpi);

}  // namespace tavik::win32
