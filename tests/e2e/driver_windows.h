// The driver: top-level windows, the desktop, the notification area and screenshots.
#pragma once

#include "driver.h"

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// --- Windows ---------------------------------------------------------------------------------

DWORD WindowPid(HWND hwnd);
std::string WindowTitle(HWND hwnd);  // same as Text(); reads the caption
std::string ClassName(HWND hwnd);

// Top-level windows of process `pid` (hidden ones too), in z-order.
std::vector<HWND> TopWindows(DWORD pid);
// The visible top-level windows of every process, in z-order.
std::vector<HWND> VisibleTopWindows();
// The first top-level window of `pid` whose class and caption match; an empty string matches
// anything. nullptr if none.
HWND FindTopWindow(DWORD pid, const std::string& class_name, const std::string& title = {});

// The first descendant of `top` (at any depth) with this control id; nullptr if none.
HWND FindControl(HWND top, int id);

bool Enabled(HWND hwnd);
bool Visible(HWND hwnd);  // IsWindowVisible: the window and all its parents are shown
// The window that has the keyboard focus on the thread of `top`; nullptr for none.
HWND FocusedWindow(HWND top);
// Brings `top` to the foreground, as a click on its title bar does, and waits until it is there.
bool BringToFront(HWND top);
// The name a screen reader gives a control, as Active Accessibility finds it: the control's own
// text for a button or a list view, otherwise the text of the static control that precedes it
// in z-order (the search stops at a control of style WS_GROUP | WS_TABSTOP); empty for none.
std::string AccessibleName(HWND control);
// Sends WM_DPICHANGED to `window` as Windows does when the window moves to a monitor of another
// DPI: the new DPI and the suggested window rectangle (in the program's memory).
void SendDpiChanged(HWND window, UINT dpi, const RECT& suggested);

// --- Notification area ---------------------------------------------------------------------

// True while the window's tray icon 1 exists: the shell accepts a modify of it.
bool TrayIconPresent(HWND owner);
// Posts the tray icon's callback message (1224) with a mouse message at the pointer, as the shell
// does for an icon whose program asked for NOTIFYICON_VERSION_4 (as Wine's tray does): the event
// in the low word of lParam, the icon in the high word, the point in wParam; after
// WM_LBUTTONUP comes NIN_SELECT, after WM_RBUTTONUP WM_CONTEXTMENU.
void TrayClick(HWND owner, UINT mouse_message);
// Posts an event of the keyboard on the icon in the same form: NIN_KEYSELECT (Enter, Space) or
// WM_CONTEXTMENU (the menu key, Shift+F10), anchored at `at`.
void TrayKey(HWND owner, UINT event, POINT at);
// Sends the callback message as TrayClick posts it and returns once the program has handled it:
// a check made right after sees its effect. Not for events that open a menu (it would wait
// until the menu closes).
void TraySend(HWND owner, UINT mouse_message);
// The window of the program's icon in Wine's own tray (class __winex11_tray_icon), the only
// icon there; nullptr if there is none. A mouse message posted to it reaches the program as the
// shell sends it, in the form the program asked for.
HWND WineTrayIconWindow();

// --- Screenshots -----------------------------------------------------------------------------

// Saves the window's screen rectangle (what is on screen there, so bring it to the front
// first if others may cover it) as a bottom-up 24-bpp BMP file. False on failure.
bool SaveWindowBmp(HWND hwnd, const std::wstring& path);
// The same pixels, 0xRRGGBB, top row first; empty on failure.
std::vector<std::uint32_t> WindowPixels(HWND hwnd);

}  // namespace e2e
