// The program in the notification area: its icon, the messages the shell sends about it, and the
// tray menu.
#pragma once

#include <windows.h>
// Needs <windows.h> first.
#include <shellapi.h>

#include <functional>
#include <optional>

#include "app/hotkey_form.h"
#include "ports/tray.h"

namespace tavik::win32 {

// Icon 1 of a window in the notification area, with the program's icon and the tip "Tavik快键";
// its mouse messages come to the window as message 1224 (set once the main window exists).
class NotifyIcon final : public TrayIcon {
 public:
  void SetWindow(HWND window) { window_ = window; }
  bool Add() override;
  void Delete() override;
  bool ContextMenuEvents() const override { return version4_; }
  void Focus() override;

 private:
  // The record that names the icon: the main window's icon 1.
  NOTIFYICONDATAW Record() const;

  HWND window_ = nullptr;
  bool version4_ = false;  // the shell took NOTIFYICON_VERSION_4 for the icon
};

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
  TTavikHotKeyForm& form_;
  NotifyIcon& icon_;
  HWND window_ = nullptr;
  UINT taskbar_created_ = 0;  // the shell's message after Explorer (re)starts
  // Where the tray menu opens when the shell says (its keyboard menu key); else at the pointer.
  std::optional<POINT> anchor_;
};

}  // namespace tavik::win32
