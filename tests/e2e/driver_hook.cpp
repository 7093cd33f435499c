// e2e_hook.dll: answers the driver's questions from inside the program's own UI thread.
//
// Wine keeps a menu's items in the process that made it, so the driver cannot read the
// program's menus from outside. It hooks the program's UI thread (WH_CALLWNDPROC, so Wine loads
// this library into the program) and sends a window one of the messages named in
// driver_hook.h; the hook answers it with ReplyMessage before the window procedure sees it.
// Nothing runs on a thread of the driver's making inside the program.
#include <windows.h>

#include "driver_hook.h"

namespace {

LRESULT SystemCloseState(HWND window) {
  const UINT state = GetMenuState(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND);
  return state == static_cast<UINT>(-1) ? e2e::kAnswered | e2e::kNoCloseItem
                                        : e2e::kAnswered | (state & 0xFFFF);
}

// MN_GETHMENU: the menu that a popup menu's window shows.
constexpr UINT kGetMenu = 0x01E1;

LRESULT MenuItems(HWND window, WPARAM room, LPARAM buffer) {
  const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, kGetMenu, 0, 0));
  const int count = menu != nullptr ? GetMenuItemCount(menu) : -1;
  if (count < 0) return e2e::kAnswered | e2e::kNoMenu;
  auto* out = reinterpret_cast<wchar_t*>(buffer);
  const auto end = static_cast<UINT_PTR>(room);
  UINT_PTR at = 0;
  for (int i = 0; i < count; ++i) {
    if (at >= end) return e2e::kAnswered | e2e::kTooLong;
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = out + at;
    info.cch = static_cast<UINT>(end - at);
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) info.cch = 0;
    if (at + info.cch >= end) return e2e::kAnswered | e2e::kTooLong;
    out[at + info.cch] = L'\0';  // a separator has no text
    at += info.cch + 1;
  }
  return e2e::kAnswered | static_cast<LRESULT>(count);
}

LRESULT MenuItem(HWND window, WPARAM position) {
  const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, kGetMenu, 0, 0));
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU | MIIM_BITMAP;
  if (menu == nullptr || !GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) {
    return e2e::kAnswered | e2e::kNoMenu;
  }
  LRESULT flags = e2e::kAnswered;
  if (info.fState & MFS_GRAYED) flags |= e2e::kItemGreyed;
  if (info.hSubMenu != nullptr) flags |= e2e::kItemSubmenu;
  if (info.fType & MFT_OWNERDRAW) flags |= e2e::kItemOwnerDrawn;
  if (info.fType & MFT_SEPARATOR) flags |= e2e::kItemSeparator;
  if (info.fState & MFS_HILITE) flags |= e2e::kItemSelected;
  BITMAP bitmap{};
  // HBMMENU_* are small numbers, no bitmaps: GetObject fails on them.
  if (info.hbmpItem != nullptr && GetObjectW(info.hbmpItem, sizeof bitmap, &bitmap) != 0 &&
      bitmap.bmBitsPixel == 32) {
    flags |= e2e::kItemBitmap32;
  }
  return flags;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    E2eCallWndProc(int code, WPARAM wparam, LPARAM lparam) {
  // The hook is in place only while the driver asks, so this runs for a few messages only.
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && InSendMessage()) {
    if (sent->message == RegisterWindowMessageW(e2e::kSystemCloseQuestion)) {
      ReplyMessage(SystemCloseState(sent->hwnd));
    } else if (sent->message == RegisterWindowMessageW(e2e::kMenuItemsQuestion)) {
      ReplyMessage(MenuItems(sent->hwnd, sent->wParam, sent->lParam));
    } else if (sent->message == RegisterWindowMessageW(e2e::kMenuItemQuestion)) {
      ReplyMessage(MenuItem(sent->hwnd, sent->wParam));
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}
