#include "hotkey_field.h"

#include <commctrl.h>

#include "hotkeys/hotkey_text.h"

namespace tavik::win32 {
namespace {

constexpr UINT_PTR kWinSubclass = 1;

// What the field holds beside the control's own value.
struct WinKeyState {
  bool win = false;  // the value holds the Win key
};

// Keys whose field value carries HOTKEYF_EXT, so that the field names them right.
bool IsExtendedKey(unsigned key) {
  return (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE ||
         key == VK_DIVIDE || key == VK_NUMLOCK || key == VK_SNAPSHOT ||
         (key >= VK_LWIN && key <= VK_APPS) || (key >= VK_BROWSER_BACK && key <= VK_LAUNCH_APP2);
}

bool WinHeld() {
  return GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0;
}

bool IsModifierKey(WPARAM key) {
  return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU ||
         (key >= VK_LSHIFT && key <= VK_RMENU);
}

BYTE HeldModifiers() {
  BYTE flags = 0;
  if (GetKeyState(VK_CONTROL) < 0) flags |= HOTKEYF_CONTROL;
  if (GetKeyState(VK_SHIFT) < 0) flags |= HOTKEYF_SHIFT;
  if (GetKeyState(VK_MENU) < 0) flags |= HOTKEYF_ALT;
  return flags;
}

std::wstring KeyNameOf(UINT scan_code, bool extended) {
  wchar_t name[64];
  const LONG key = static_cast<LONG>(scan_code << 16 | (extended ? 1u << 24 : 0u));
  const int length = GetKeyNameTextW(key, name, 64);
  return std::wstring(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// What the field shows, in the control's own way ("Ctrl + Shift + Alt + " before the key, the
// keyboard layout's names), with "Win + " after the control's modifiers.
std::wstring ShownText(WORD value, bool with_key) {
  std::wstring text;
  const BYTE flags = with_key ? HIBYTE(value) : HeldModifiers();
  const auto add = [&](const std::wstring& name) { text += name + L" + "; };
  if (flags & HOTKEYF_CONTROL) add(KeyNameOf(MapVirtualKeyW(VK_CONTROL, MAPVK_VK_TO_VSC), false));
  if (flags & HOTKEYF_SHIFT) add(KeyNameOf(MapVirtualKeyW(VK_SHIFT, MAPVK_VK_TO_VSC), false));
  if (flags & HOTKEYF_ALT) add(KeyNameOf(MapVirtualKeyW(VK_MENU, MAPVK_VK_TO_VSC), false));
  add(L"Win");
  if (with_key) {
    text += KeyNameOf(MapVirtualKeyW(LOBYTE(value), MAPVK_VK_TO_VSC), (flags & HOTKEYF_EXT) != 0);
  }
  return text;
}

// Draws the field as the control draws itself: its background, then the text at the border's
// width from its corner, in its font and colours, the caret behind the text.
void Paint(HWND field, HDC dc, const std::wstring& text) {
  DefSubclassProc(field, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  const bool disabled = (GetWindowLongPtrW(field, GWL_STYLE) & WS_DISABLED) != 0;
  const HGDIOBJ old_font =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(field, WM_GETFONT, 0, 0)));
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(disabled ? COLOR_BTNFACE : COLOR_WINDOW));
  const int x = GetSystemMetrics(SM_CXBORDER);
  const int y = GetSystemMetrics(SM_CYBORDER);
  const int length = static_cast<int>(text.size());
  TextOutW(dc, x, y, text.c_str(), length);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), length, &size);
  SelectObject(dc, old_font);
  if (GetFocus() == field) SetCaretPos(x + size.cx, y);
}

void Changed(HWND field) {
  InvalidateRect(field, nullptr, TRUE);
  SendMessageW(GetParent(field), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(field), EN_CHANGE),
               reinterpret_cast<LPARAM>(field));
}

// The common control knows nothing of the Win key: a Win key going down would become the
// field's key. Here the Win keys are kept from it, a key pressed while one is held is taken
// with the modifiers held, and the field is drawn with "Win" in it while it holds the Win key
// or the user holds it down.
LRESULT CALLBACK WinKeyProcedure(HWND field, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                 DWORD_PTR data) noexcept {
  auto* state = reinterpret_cast<WinKeyState*>(data);
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (wparam == VK_LWIN || wparam == VK_RWIN) {
        InvalidateRect(field, nullptr, TRUE);
        return 0;
      }
      if (!WinHeld() || IsModifierKey(wparam)) {
        state->win = false;  // the control takes the key and forgets the one it held
        break;
      }
      if ((GetWindowLongPtrW(field, GWL_STYLE) & WS_DISABLED) != 0) return 0;
      {
        BYTE flags = HeldModifiers();
        if ((lparam & (1 << 24)) != 0) flags |= HOTKEYF_EXT;
        DefSubclassProc(field, HKM_SETHOTKEY, MAKEWORD(static_cast<BYTE>(wparam), flags), 0);
      }
      state->win = true;
      Changed(field);
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (wparam == VK_LWIN || wparam == VK_RWIN) {
        InvalidateRect(field, nullptr, TRUE);
        return 0;
      }
      break;
    case WM_CHAR:
    case WM_SYSCHAR:
      // The character of a key taken with Win; the control would take it for a key again.
      if (WinHeld()) return 0;
      break;
    case HKM_SETHOTKEY:
      state->win = (HIBYTE(wparam) & kHotkeyfWin) != 0;
      wparam = MAKEWORD(LOBYTE(wparam), HIBYTE(wparam) & ~kHotkeyfWin);
      break;
    case HKM_GETHOTKEY: {
      const auto value = static_cast<WORD>(DefSubclassProc(field, message, wparam, lparam));
      return state->win ? MAKEWORD(LOBYTE(value), HIBYTE(value) | kHotkeyfWin) : value;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const LRESULT result = DefSubclassProc(field, message, wparam, lparam);
      if (state->win) InvalidateRect(field, nullptr, TRUE);  // the caret goes behind the text
      return result;
    }
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      const auto value = static_cast<WORD>(DefSubclassProc(field, HKM_GETHOTKEY, 0, 0));
      const bool pending = !state->win && WinHeld() && GetFocus() == field;
      if (!state->win && !pending) break;
      const std::wstring text = ShownText(value, state->win);
      if (message == WM_PRINTCLIENT) {
        Paint(field, reinterpret_cast<HDC>(wparam), text);
        return 0;
      }
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(field, &paint);
      Paint(field, dc, text);
      EndPaint(field, &paint);
      return 0;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(field, &WinKeyProcedure, kWinSubclass);
      delete state;
      break;
    default:
      break;
  }
  return DefSubclassProc(field, message, wparam, lparam);
}

}  // namespace

void InitHotkeyField(HWND field) {
  SendMessageW(field, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S, 0);
  auto* state = new WinKeyState;
  if (!SetWindowSubclass(field, &WinKeyProcedure, kWinSubclass,
                         reinterpret_cast<DWORD_PTR>(state))) {
    delete state;
  }
}

std::string HotkeyFieldText(HWND field, const KeyNames& key_names) {
  const auto value = static_cast<WORD>(SendMessageW(field, HKM_GETHOTKEY, 0, 0));
  const BYTE flags = HIBYTE(value);
  unsigned mask = 0;
  if (flags & HOTKEYF_CONTROL) mask |= kMaskCtrl;
  if (flags & HOTKEYF_SHIFT) mask |= kMaskShift;
  if (flags & HOTKEYF_ALT) mask |= kMaskAlt;
  if (flags & kHotkeyfWin) mask |= kMaskWin;
  return FormatHotKeyText({LOBYTE(value), mask}, key_names);
}

void SetHotkeyField(HWND field, const std::string& text, const KeyNames& key_names) {
  const KeyCombination combination = ParseHotKeyText(text, key_names);
  BYTE flags = 0;
  if (combination.mask & kMaskCtrl) flags |= HOTKEYF_CONTROL;
  if (combination.mask & kMaskShift) flags |= HOTKEYF_SHIFT;
  if (combination.mask & kMaskAlt) flags |= HOTKEYF_ALT;
  if (combination.mask & kMaskWin) flags |= kHotkeyfWin;
  if (IsExtendedKey(combination.key)) flags |= HOTKEYF_EXT;
  SendMessageW(field, HKM_SETHOTKEY, MAKEWORD(combination.key, flags), 0);
}

}  // namespace tavik::win32
