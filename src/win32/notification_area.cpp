#include "notification_area.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "control_ids.h"
#include "desktop_adapter.h"
#include "icons.h"
#include "system_library.h"
#include "text.h"
#include "ui/presentation.h"

namespace tavik::win32 {

NotifyIcon::NotifyIcon()
    : NotifyIcon(
          [](DWORD message, NOTIFYICONDATAW* data) { return Shell_NotifyIconW(message, data); }) {}

NotifyIcon::NotifyIcon(NotifyFunction notify) : notify_(std::move(notify)), tip_(Widen(kTrayTip)) {}

bool NotifyIcon::Add() {
  NOTIFYICONDATAW data = Record();
  data.uFlags = NIF_ICON | NIF_MESSAGE;
  data.uCallbackMessage = kTrayCallbackMessage;
  // The frame of the size the notification area asks for at the system's DPI.
  data.hIcon = ProgramIcon(IconSize::kSmall, 0);
  FillTip(data);
  // Already there: a modify of the same icon succeeds.
  const bool added = notify_(NIM_ADD, &data) != FALSE || notify_(NIM_MODIFY, &data) != FALSE;
  if (data.hIcon != nullptr) DestroyIcon(data.hIcon);  // the shell keeps a copy
  if (!added) return false;
  // The newer events: the keyboard reaches the icon, and its context menu is one event.
  data.uVersion = NOTIFYICON_VERSION_4;
  version4_ = notify_(NIM_SETVERSION, &data) != FALSE;
  return true;
}

// With NOTIFYICON_VERSION_4 the shell shows the standard tooltip only for an icon whose record
// says NIF_SHOWTIP, on every add and modify (Wine draws it either way).
void NotifyIcon::FillTip(NOTIFYICONDATAW& data) const {
  data.uFlags |= NIF_TIP | NIF_SHOWTIP;
  wcsncpy(data.szTip, tip_.c_str(), std::size(data.szTip) - 1);
}

void NotifyIcon::SetTip(const std::string& tip) {
  tip_ = Widen(tip);
  if (window_ == nullptr) return;
  NOTIFYICONDATAW data = Record();
  FillTip(data);
  notify_(NIM_MODIFY, &data);  // no icon now: the next add takes the tip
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
  notify_(NIM_SETFOCUS, &data);
}

namespace {

// `text` into a record's field of `N` characters, its NUL included; cut at a whole character
// and ended in "…" when it is longer.
template <std::size_t N>
void CopyCut(wchar_t (&field)[N], std::wstring text) {
  if (text.size() >= N) {
    std::size_t keep = N - 2;
    // Not between the two halves of a character outside the basic plane.
    if (keep > 0 && IS_HIGH_SURROGATE(text[keep - 1])) --keep;
    text.resize(keep);
    text += L'\u2026';
  }
  wcsncpy(field, text.c_str(), N - 1);
  field[N - 1] = L'\0';
}

}  // namespace

// Windows shows a balloon (on Windows 10 and 11 a notification) for NIM_MODIFY with NIF_INFO on
// an icon that exists, and sends NIN_BALLOONUSERCLICK to the icon's window when the user clicks
// it. Without NIF_REALTIME a balloon that can't be shown at once (the user is away, or in a
// full-screen program) waits until it can; without NIIF_RESPECT_QUIET_TIME it is shown in the
// first hour after a new user's first logon too: hotkeys that do not work are worth knowing.
// The record is a modify like any other: it carries the tip with NIF_SHOWTIP.
bool NotifyIcon::ShowBalloon(const std::string& text) {
  NOTIFYICONDATAW data = Record();
  FillTip(data);
  data.uFlags |= NIF_INFO;
  data.dwInfoFlags = NIIF_WARNING;
  CopyCut(data.szInfo, Widen(text));
  CopyCut(data.szInfoTitle, TAVIK_MAIN_TITLE);
  return notify_(NIM_MODIFY, &data) != FALSE;
}

void NotifyIcon::Delete() {
  NOTIFYICONDATAW data = Record();
  notify_(NIM_DELETE, &data);
}

MessageFilterFunction SystemMessageFilter() {
  return SystemFunction<MessageFilterFunction>(L"user32.dll", "ChangeWindowMessageFilterEx");
}

// User interface privilege isolation holds back messages from a program of lower integrity:
// while this one runs as administrator, Explorer's broadcast would not reach it, and the icon
// would stay lost after every restart of Explorer.
UINT AllowTaskbarCreated(HWND window, MessageFilterFunction allow) {
  const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  if (message != 0 && allow != nullptr) allow(window, message, MSGFLT_ALLOW, nullptr);
  return message;
}

void NotificationArea::SetWindow(HWND window) {
  window_ = window;
  icon_.SetWindow(window);
  taskbar_created_ = AllowTaskbarCreated(window);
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
  enum : UINT { kN4 = 1, kN1, kN3, kN2, kShowAll = 16 };
  const auto captions = TrayMenuCaptions(form_.hotkeys.N3Caption());
  HMENU menu = CreatePopupMenu();
  std::vector<WindowHandle> listed;  // the hidden windows' items, from kShowAll + 1 on
  std::vector<HBITMAP> bitmaps;
  for (UINT i = 0; i < captions.size(); ++i) {
    // "已隐藏的窗口" comes before "退出(&E)".
    if (kN4 + i == kN2) AppendHiddenWindows(menu, kShowAll, listed, bitmaps);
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
  for (HBITMAP bitmap : bitmaps) DeleteObject(bitmap);
  if (chosen == kShowAll) {
    form_.hiding.RestoreWindows();
  } else if (chosen > kShowAll && chosen - kShowAll - 1 < listed.size()) {
    form_.hiding.ShowHiddenWindow(listed[chosen - kShowAll - 1]);
  }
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

namespace {

// The window's small icon as its title bar shows it, else its class's, else its program's first
// one, else the system's for programs; `owned` says whether the caller destroys it. A program that
// does not answer is not waited for.
HICON WindowIcon(HWND window, bool& owned) {
  owned = false;
  for (const WPARAM which : {ICON_SMALL2, ICON_SMALL, ICON_BIG}) {
    DWORD_PTR icon = 0;
    if (SendMessageTimeoutW(window, WM_GETICON, which, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 100,
                            &icon) != 0 &&
        icon != 0) {
      return reinterpret_cast<HICON>(icon);
    }
  }
  for (const int which : {GCLP_HICONSM, GCLP_HICON}) {
    if (const auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, which))) return icon;
  }
  const std::wstring program = ProgramPathOf(window);
  HICON icon = nullptr;
  if (!program.empty() && ExtractIconExW(program.c_str(), 0, nullptr, &icon, 1) != 0 &&
      icon != nullptr) {
    owned = true;
    return icon;
  }
  // A program without an icon of its own has the system's, as on the taskbar.
  return LoadIconW(nullptr, IDI_APPLICATION);
}

// A 32-bit bitmap of `side` pixels square with premultiplied alpha, as a menu item shows beside
// its text. An icon of colours and a mask only (no alpha of its own) gets its alpha from the
// mask.
HBITMAP IconBitmap(HICON icon, int side) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = side;
  info.bmiHeader.biHeight = -side;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  void* bits = nullptr;
  void* mask_bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HBITMAP mask = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &mask_bits, nullptr, 0);
  if (bitmap != nullptr && mask != nullptr) {
    const HGDIOBJ old = SelectObject(dc, mask);
    DrawIconEx(dc, 0, 0, icon, side, side, 0, nullptr, DI_MASK);
    SelectObject(dc, bitmap);
    DrawIconEx(dc, 0, 0, icon, side, side, 0, nullptr, DI_NORMAL);
    GdiFlush();
    SelectObject(dc, old);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    const auto* masked = static_cast<const std::uint32_t*>(mask_bits);
    const std::size_t count = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    const bool alpha = std::any_of(pixels, pixels + count, [](std::uint32_t p) { return p >> 24; });
    for (std::size_t i = 0; !alpha && i < count; ++i) {
      // The mask is white where the icon is transparent.
      pixels[i] = (masked[i] & 0xFFFFFF) != 0 ? 0 : pixels[i] | 0xFF000000u;
    }
  }
  if (mask != nullptr) DeleteObject(mask);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

}  // namespace

void NotificationArea::AppendHiddenWindows(HMENU menu, UINT first_id,
                                           std::vector<WindowHandle>& listed,
                                           std::vector<HBITMAP>& bitmaps) {
  HMENU submenu = CreatePopupMenu();
  // The icons stand where a check mark would, and every item's text in one column after them.
  MENUINFO style{};
  style.cbSize = sizeof style;
  style.fMask = MIM_STYLE;
  style.dwStyle = MNS_CHECKORBMP;
  SetMenuInfo(submenu, &style);
  const std::vector<HiddenItem> items = form_.hiding.HiddenItems();
  const int side = IconPixels(IconSize::kSmall, 0);
  for (const HiddenItem& item : items) {
    // Plain text items with a bitmap beside them (not drawn by the program): screen readers and
    // the keyboard reach them as any other.
    bool owned = false;
    HICON icon = WindowIcon(ToHwnd(item.handle), owned);
    HBITMAP bitmap = icon != nullptr ? IconBitmap(icon, side) : nullptr;
    if (owned) DestroyIcon(icon);
    if (bitmap != nullptr) bitmaps.push_back(bitmap);
    std::wstring text = Widen(item.text);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE | (bitmap != nullptr ? MIIM_BITMAP : 0);
    info.fType = MFT_STRING;
    info.wID = first_id + 1 + static_cast<UINT>(listed.size());
    info.dwTypeData = text.data();
    info.hbmpItem = bitmap;
    InsertMenuItemW(submenu, static_cast<UINT>(listed.size()), TRUE, &info);
    listed.push_back(item.handle);
  }
  if (!items.empty()) AppendMenuW(submenu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(submenu, MF_STRING, first_id, Widen(kShowAllCaption).c_str());
  AppendMenuW(menu, MF_POPUP | (items.empty() ? MF_GRAYED : 0), reinterpret_cast<UINT_PTR>(submenu),
              Widen(kHiddenWindowsCaption).c_str());
}

}  // namespace tavik::win32
