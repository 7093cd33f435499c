// The driver: top-level windows, the desktop, the notification area and screenshots.
#pragma once

#include "driver.h"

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

// --- Notification area ---------------------------------------------------------------------

// True while the window's tray icon 1 exists: the shell accepts a modify of it.
bool TrayIconPresent(HWND owner);
// Sends the tray icon's callback message (1224) with a mouse message, as a click on it does.
void TrayClick(HWND owner, UINT mouse_message);

// --- Screenshots -----------------------------------------------------------------------------

// Saves the window's screen rectangle (what is on screen there, so bring it to the front
// first if others may cover it) as a bottom-up 24-bpp BMP file. False on failure.
bool SaveWindowBmp(HWND hwnd, const std::wstring& path);

}  // namespace e2e
