// The program in the notification area: its icon, the messages the shell sends about it, and the
// tray menu.
#pragma once

#include <windows.h>
// Needs <windows.h> first.
#include <shellapi.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/hotkey_form.h"
#include "ports/tray.h"

namespace tavik::win32 {

// Icon 1 of a window in the notification area, with the program's icon and its tip ("Tavik快键"
// at first); its mouse messages come to the window as message 1224 (set once the main window
// exists).
class NotifyIcon final : public TrayIcon {
 public:
  // Shell_NotifyIconW, or what a test puts in its place to see the records passed.
  using NotifyFunction = std::function<BOOL(DWORD, NOTIFYICONDATAW*)>;

  NotifyIcon();
  explicit NotifyIcon(NotifyFunction notify);

  void SetWindow(HWND window) { window_ = window; }
  bool Add() override;
  void Delete() override;
  bool ContextMenuEvents() const override { return version4_; }
  void Focus() override;
  void SetTip(const std::string& tip) override;
  // A warning titled with the program's name; a text too long for the record is cut at a whole
  // character and ends in "…".
  bool ShowBalloon(const std::string& text) override;

 private:
  // The record that names the icon: the main window's icon 1.
  NOTIFYICONDATAW Record() const;
  // Puts the tip into the record, with the flag that has the shell show it.
  void FillTip(NOTIFYICONDATAW& data) const;

  NotifyFunction notify_;
  HWND window_ = nullptr;
  bool version4_ = false;  // the shell took NOTIFYICON_VERSION_4 for the icon
  std::wstring tip_;
};

// ChangeWindowMessageFilterEx of user32.dll in the system folder, loaded at its first use as
// the other functions the program needs only once (system_library.h); nullptr where the system
// has none. The program does not import it: nowhere does it open its windows to other programs'
// messages (a drop, WM_COPYDATA), and the one place that lets a message through, the shell's
// broadcast below, loads it by name.
using MessageFilterFunction = BOOL(WINAPI*)(HWND, UINT, DWORD, PCHANGEFILTERSTRUCT);
MessageFilterFunction SystemMessageFilter();

// Lets the shell's broadcast "TaskbarCreated" reach `window` also while the program runs as
// administrator and Explorer does not; the message the broadcast comes as. `allow` is the
// system's filter function, or what a test puts in its place.
UINT AllowTaskbarCreated(HWND window, MessageFilterFunction allow = SystemMessageFilter());

// The main window's side of the notification area: the icon's callback, the shell's
// "TaskbarCreated" and the tray menu, routed to the form's presentation.
class NotificationArea {
 public:
  NotificationArea(TTavikHotKeyForm& form, NotifyIcon& icon) : form_(form), icon_(icon) {}

  // The window the icon belongs to and whose messages come here.
  void SetWindow(HWND window);
  // Takes the icon's callback and the shell's broadcast; false for any other message.
  bool HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // Opens the tray menu where the shell asked (its keyboard menu key), else at the pointer, and
  // runs the item chosen.
  void OpenMenu();

  // Runs after "失效/生效" was chosen: the hotkey list shows the new state of its boxes.
  std::function<void()> hotkeys_toggled;

 private:
  // Appends the submenu "已隐藏的窗口" to the tray menu: the windows held hidden, each with its
  // program's small icon, then "全部显示"; greyed while none is held. Its items' ids begin at
  // `first_id`; the bitmaps of the items go into `bitmaps`, deleted after the menu.
  void AppendHiddenWindows(HMENU menu, UINT first_id, std::vector<WindowHandle>& listed,
                           std::vector<HBITMAP>& bitmaps);

  TTavikHotKeyForm& form_;
  NotifyIcon& icon_;
  HWND window_ = nullptr;
  UINT taskbar_created_ = 0;  // the shell's message after Explorer (re)starts
  // Where the tray menu opens when the shell says (its keyboard menu key); else at the pointer.
  std::optional<POINT> anchor_;
};

}  // namespace tavik::win32
