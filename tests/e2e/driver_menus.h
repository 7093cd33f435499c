// The driver: message boxes and menus.
#pragma once

#include "driver.h"

#include <string>
#include <vector>

namespace e2e {

// --- Message boxes ---------------------------------------------------------------------------

// A visible dialog (class #32770) of process `pid`: a message box once it is on screen.
HWND WaitMessageBox(DWORD pid, int timeout_ms = kWaitMs);
// Every visible dialog of process `pid`, topmost first (a box shown on top of another is first).
std::vector<HWND> OpenMessageBoxes(DWORD pid);
std::string MessageBoxText(HWND box);  // the static with id 0xFFFF
// Clicks the button `id` (IDOK, IDYES, IDNO, IDCANCEL, ...) and waits until the box is gone.
// False if the box has no such button or did not close in time.
bool AnswerButton(HWND box, int id, int timeout_ms = kWaitMs);
bool AnswerOk(HWND box, int timeout_ms = kWaitMs);

// --- System menu -----------------------------------------------------------------------------

// True when the Close item (SC_CLOSE) of the window's system menu is greyed or disabled.
// Another process's menu cannot be read under Wine, so a hook library (e2e_hook.dll) reads it
// on the program's UI thread when the window next handles a sent message.
bool SystemCloseGreyed(HWND top);

// --- Popup menus ---------------------------------------------------------------------------

// The popup menu window (class #32768) that process `pid` has on screen; nullptr if none
// appeared in time.
HWND WaitPopupMenu(DWORD pid, int timeout_ms = kWaitMs);
// Whether process `pid` has a popup menu on screen.
bool PopupMenuOpen(DWORD pid);
// The captions of the items of the open popup menu `menu_window`, in order, with their "&"
// marks. Wine does not let one process read another's menu items, so a hook library
// (e2e_hook.dll) reads them on the program's UI thread, inside the menu's own loop.
std::vector<std::string> PopupMenuItems(HWND menu_window);
// Every popup menu window that process `pid` has on screen, the one shown last (a submenu over
// its menu) first.
std::vector<HWND> OpenPopupMenus(DWORD pid);

// What kind of item the item at `position` of the open popup menu is (read as PopupMenuItems
// reads the captions).
struct MenuItemKind {
  bool greyed = false;
  bool submenu = false;   // opens a submenu
  bool bitmap32 = false;  // a 32-bit bitmap beside its text
  bool owner_drawn = false;
  bool separator = false;
  bool selected = false;  // the item the keys are on
};
MenuItemKind PopupMenuItemKind(HWND menu_window, int position);

// Types a key into the open popup menu: a letter picks the item it underlines, VK_ESCAPE closes
// the menu. Posted to the menu's thread, where the menu's own loop reads it: a key from
// SendInput reaches the menu only while the program is in the foreground, which Wine does not
// grant a program whose windows are all hidden every time.
void PopupMenuKey(HWND menu_window, WORD vk);

}  // namespace e2e
