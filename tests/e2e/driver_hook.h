// What the driver and e2e_hook.dll (driver_hook.cpp) agree on.
#pragma once

#include <windows.h>

namespace e2e {

// Every answer of the hook holds kAnswered; 0 means the hook did not answer.
inline constexpr LRESULT kAnswered = 0x100000;

// The registered message that asks for the state of the Close item of the window's system
// menu. The answer is kAnswered | the GetMenuState flags, or kAnswered | kNoCloseItem.
inline constexpr wchar_t kSystemCloseQuestion[] = L"TavikE2E.SystemCloseState";
inline constexpr LRESULT kNoCloseItem = 0x200000;

// The registered message, sent to a popup menu's window (class #32768), that asks for the
// captions of its items: wParam is the room in wide characters, lParam a buffer of that many in
// the program's memory, which takes the captions one after the other, each ending with a NUL.
// The answer is kAnswered | the number of items, or kAnswered with kNoMenu or kTooLong.
inline constexpr wchar_t kMenuItemsQuestion[] = L"TavikE2E.MenuItems";
inline constexpr LRESULT kNoMenu = 0x200000;
inline constexpr LRESULT kTooLong = 0x400000;
inline constexpr LRESULT kCountMask = 0xFFFF;

// The registered message, sent to a popup menu's window, that asks what kind of item the item
// at position wParam is: kAnswered with the kItem* flags, or kAnswered | kNoMenu.
inline constexpr wchar_t kMenuItemQuestion[] = L"TavikE2E.MenuItem";
inline constexpr LRESULT kItemGreyed = 0x1;      // MFS_GRAYED
inline constexpr LRESULT kItemSubmenu = 0x2;     // opens a submenu
inline constexpr LRESULT kItemBitmap32 = 0x4;    // has a 32-bit bitmap beside its text
inline constexpr LRESULT kItemOwnerDrawn = 0x8;  // MFT_OWNERDRAW
inline constexpr LRESULT kItemSeparator = 0x10;  // MFT_SEPARATOR
inline constexpr LRESULT kItemSelected = 0x20;   // MFS_HILITE: the item the keys are on

}  // namespace e2e
