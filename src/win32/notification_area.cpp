#include "notification_area.h"

#include <iterator>
#include <utility>

#include "icons.h"
#include "text.h"
#include "ui/presentation.h"

namespace tavik::win32 {

bool NotifyIcon::Add() {
  NOTIFYICONDATAW data = Record();
  data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
  data.uCallbackMessage = kTrayCallbackMessage;
  // The frame of the size the notification area asks for at the system's DPI.
  data.hIcon = ProgramIcon(IconSize::kSmall, 0);
  wcsncpy(data.szTip, Widen(kTrayTip).c_str(), std::size(data.szTip) - 1);
  // Already there: a modify of the same icon succeeds.
  const bool added =
      Shell_NotifyIconW(NIM_ADD, &data) != FALSE || Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
  if (data.hIcon != nullptr) DestroyIcon(data.hIcon);  // the shell keeps a copy
  if (!added) return false;
  // The newer events: the keyboard reaches the icon, and its context menu is one event.
  data.uVersion = NOTIFYICON_VERSION_4;
  version4_ = Shell_NotifyIconW(NIM_SETVERSION, &data) != FALSE;
  return true;
}

NOTIFYICONDATAW NotifyIcon::Record() const {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window_;
  data.uID = 1;
  return data;
}

void NotifyIcon::Focus() {
  NOTIFYICONDATAW data = Record();
  Shell_NotifyIconW(NIM_SETFOCUS, &data);
}

void NotifyIcon::Delete() {
  NOTIFYICONDATAW data = Record();
  Shell_NotifyIconW(NIM_DELETE, &data);
}

void NotificationArea::SetWindow(HWND window) {
  window_ = window;
  icon_.SetWindow(window);
  taskbar_created_ = RegisterWindowMessageW(L"TaskbarCreated");
}

bool NotificationArea::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kTrayCallbackMessage) {
    // The event is the low word in both forms of the callback; in the newer one the anchor of a
    // context menu (the icon, when the keyboard asked) comes in wParam.
    const auto event = static_cast<unsigned>(LOWORD(lparam));
    if (event == kTrayContextMenu) {
      anchor_ = POINT{static_cast<short>(LOWORD(wparam)), static_cast<short>(HIWORD(wparam))};
    }
    form_.presentation.WmBarIcon(event);
    return true;
  }
  if (message == taskbar_created_ && message != 0) {
    form_.presentation.TaskbarCreated();
    return true;
  }
  return false;
}

void NotificationArea::OpenMenu() {
  enum : UINT { kN4 = 1, kN1, kN3, kN2 };
  const auto captions = TrayMenuCaptions(form_.hotkeys.N3Caption());
  HMENU menu = CreatePopupMenu();
  for (UINT i = 0; i < captions.size(); ++i) {
    AppendMenuW(menu, MF_STRING, kN4 + i, Widen(captions[i]).c_str());
  }
  POINT at{};
  GetCursorPos(&at);
  if (anchor_) at = *std::exchange(anchor_, std::nullopt);
  // The menu closes when the user clicks elsewhere only if the window is in front.
  SetForegroundWindow(window_);
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr));
  PostMessageW(window_, WM_NULL, 0, 0);
  DestroyMenu(menu);
  switch (chosen) {
    case kN4:
      form_.presentation.N4Click();
      break;
    case kN1:
      form_.presentation.N1Click();
      break;
    case kN3:
      form_.hotkeys.N3Click();
      if (hotkeys_toggled) hotkeys_toggled();
      break;
    case kN2:
      form_.presentation.N2Click();
      break;
    default:
      break;
  }
}

}  // namespace tavik::win32
