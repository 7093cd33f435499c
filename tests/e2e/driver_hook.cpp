// e2e_hook.dll: answers the driver's questions from inside the program's own UI thread.
//
// Wine keeps a menu's items in the process that made it, so the driver cannot read the
// program's system menu from outside. It hooks the program's UI thread (WH_CALLWNDPROC, so Wine
// loads this library into the program) and sends the window the message named below; the hook
// answers it with ReplyMessage before the window procedure sees it. Nothing runs on a thread of
// the driver's making inside the program.
#include <windows.h>

#include "driver_hook.h"

extern "C" __declspec(dllexport) LRESULT CALLBACK
    E2eCallWndProc(int code, WPARAM wparam, LPARAM lparam) {
  // The hook is in place only while the driver asks, so this runs for a few messages only.
  const UINT question = RegisterWindowMessageW(e2e::kSystemCloseQuestion);
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && question != 0 && sent->message == question && InSendMessage()) {
    const UINT state = GetMenuState(GetSystemMenu(sent->hwnd, FALSE), SC_CLOSE, MF_BYCOMMAND);
    ReplyMessage(state == static_cast<UINT>(-1) ? e2e::kNoCloseItem
                                                : e2e::kAnswered | (state & 0xFFFF));
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}
