#include "driver.h"

#include <string>
#include <vector>

#include "driver_hook.h"

#include "driver_detail.h"

namespace e2e {

using namespace detail;

// --- Message boxes ---------------------------------------------------------------------------

HWND WaitMessageBox(DWORD pid, int timeout_ms) {
  HWND box = nullptr;
  WaitUntil(
      [&] {
        std::vector<HWND> dialogs = OpenDialogs(pid);
        box = dialogs.empty() ? nullptr : dialogs.front();
        return box != nullptr;
      },
      timeout_ms);
  return box;
}

std::vector<HWND> OpenMessageBoxes(DWORD pid) {
  return OpenDialogs(pid);
}

std::string MessageBoxText(HWND box) {
  HWND text = GetDlgItem(Valid(box, "MessageBoxText"), 0xFFFF);
  if (!text) throw Error("MessageBoxText: the dialog has no message text (id 0xFFFF)");
  return Text(text);
}

bool AnswerButton(HWND box, int id, int timeout_ms) {
  HWND button = GetDlgItem(Valid(box, "AnswerButton"), id);
  if (!button) return false;
  Click(button);
  return WaitUntil([&] { return !IsWindow(box); }, timeout_ms);
}

bool AnswerOk(HWND box, int timeout_ms) {
  return AnswerButton(box, IDOK, timeout_ms);
}

// --- Questions to the program's UI thread --------------------------------------------------

namespace {

// Sends `question` to `window` while a hook of e2e_hook.dll watches the window's thread, and
// returns the hook's answer. Wine keeps a menu's items in the memory of the process that made
// it, so GetMenuState and GetMenuItemInfoW fail here for the program's menus. A thread started
// inside the program would read them, but Wine starts such a thread from a signal handler on one
// of the program's threads, which deadlocks or corrupts its heap when that thread is inside
// malloc. The hook runs on the program's UI thread instead, where it answers the message before
// the window procedure sees it (driver_hook.cpp); a popup menu's own loop dispatches it too.
LRESULT Ask(HWND window, const wchar_t* question_name, WPARAM wparam, LPARAM lparam,
            const char* caller) {
  const UINT question = RegisterWindowMessageW(question_name);
  static HMODULE library = LoadLibraryW(Widen(ToWindowsPath(E2E_HOOK_DLL)).c_str());
  if (!question || !library) Fail("cannot load " + std::string(E2E_HOOK_DLL));
  auto* proc = reinterpret_cast<HOOKPROC>(
      reinterpret_cast<void*>(GetProcAddress(library, "E2eCallWndProc")));
  if (!proc) Fail("no E2eCallWndProc in " + std::string(E2E_HOOK_DLL));
  HHOOK hook =
      SetWindowsHookExW(WH_CALLWNDPROC, proc, library, GetWindowThreadProcessId(window, nullptr));
  if (!hook) Fail("SetWindowsHookEx");
  DWORD_PTR answer = 0;
  const bool sent =
      SendMessageTimeoutW(window, question, wparam, lparam, SMTO_NORMAL, kSendMs, &answer) != 0;
  UnhookWindowsHookEx(hook);
  if (!sent) Fail(std::string(caller) + ": the program did not answer");
  if (!(static_cast<LRESULT>(answer) & kAnswered)) {
    throw Error(std::string(caller) + ": the hook in the program did not answer");
  }
  return static_cast<LRESULT>(answer);
}

}  // namespace

// --- System menu -----------------------------------------------------------------------------

bool SystemCloseGreyed(HWND top) {
  const LRESULT answer =
      Ask(Valid(top, "SystemCloseGreyed"), kSystemCloseQuestion, 0, 0, "SystemCloseGreyed");
  if (answer & kNoCloseItem) throw Error("SystemCloseGreyed: the menu has no Close item");
  return (answer & (MF_GRAYED | MF_DISABLED)) != 0;
}

// --- Popup menus -----------------------------------------------------------------------------

namespace {

HWND VisiblePopupMenu(DWORD pid) {
  for (HWND hwnd : TopWindows(pid)) {
    if (IsWindowVisible(hwnd) && ClassOf(hwnd) == "#32768") return hwnd;
  }
  return nullptr;
}

}  // namespace

std::vector<HWND> OpenPopupMenus(DWORD pid) {
  std::vector<HWND> menus;
  for (HWND hwnd : TopWindows(pid)) {
    if (IsWindowVisible(hwnd) && ClassOf(hwnd) == "#32768") menus.push_back(hwnd);
  }
  return menus;
}

MenuItemKind PopupMenuItemKind(HWND menu_window, int position) {
  const LRESULT answer = Ask(Valid(menu_window, "PopupMenuItemKind"), kMenuItemQuestion,
                             static_cast<WPARAM>(position), 0, "PopupMenuItemKind");
  if (answer & kNoMenu) throw Error("PopupMenuItemKind: no such item");
  return {(answer & kItemGreyed) != 0,    (answer & kItemSubmenu) != 0,
          (answer & kItemBitmap32) != 0,  (answer & kItemOwnerDrawn) != 0,
          (answer & kItemSeparator) != 0, (answer & kItemSelected) != 0};
}

HWND WaitPopupMenu(DWORD pid, int timeout_ms) {
  HWND menu = nullptr;
  WaitUntil([&] { return (menu = VisiblePopupMenu(pid)) != nullptr; }, timeout_ms);
  return menu;
}

bool PopupMenuOpen(DWORD pid) {
  return VisiblePopupMenu(pid) != nullptr;
}

void PopupMenuKey(HWND menu_window, WORD vk) {
  Valid(menu_window, "PopupMenuKey");
  const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  PostMessageW(menu_window, WM_KEYDOWN, vk, static_cast<LPARAM>(1 | (scan << 16)));
  PostMessageW(menu_window, WM_KEYUP, vk, static_cast<LPARAM>(1 | (scan << 16) | 0xC0000000u));
}

std::vector<std::string> PopupMenuItems(HWND menu_window) {
  Valid(menu_window, "PopupMenuItems");
  // The hook writes the captions into a block in the program, one after the other, each ending
  // with a NUL.
  constexpr std::size_t kChars = 4096;
  RemoteBlock block(menu_window, kChars * sizeof(wchar_t));
  LRESULT answer = 0;
  try {
    answer = Ask(menu_window, kMenuItemsQuestion, kChars, block.Param(), "PopupMenuItems");
  } catch (const Error&) {
    block.Leak();  // the hook may still write into it
    throw;
  }
  if (answer & kNoMenu) throw Error("PopupMenuItems: the window holds no menu");
  if (answer & kTooLong) throw Error("PopupMenuItems: the captions do not fit");
  std::wstring text(kChars, L'\0');
  block.Read(0, text.data(), kChars * sizeof(wchar_t));
  std::vector<std::string> captions;
  std::size_t at = 0;
  for (LRESULT i = 0; i < (answer & kCountMask); ++i) {
    const std::size_t end = text.find(L'\0', at);
    captions.push_back(Narrow(std::wstring_view(text).substr(at, end - at)));
    at = end + 1;
  }
  return captions;
}

}  // namespace e2e
