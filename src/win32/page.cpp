#include "page.h"

#include <shellapi.h>
#include <uxtheme.h>
#include <vssym32.h>
#include <windowsx.h>

#include "system_library.h"
#include "text.h"

namespace tavik::win32 {
namespace {

constexpr wchar_t kPageClass[] = L"TavikPage";

// The theme library's drawing functions. It is not one of the libraries Windows always takes
// from the system folder, so it is never imported by name (a copy beside the program would be
// loaded instead): it is loaded from the system folder at the first painted button.
template <typename Function>
Function ThemeFunction(const char* name) {
  return SystemFunction<Function>(L"uxtheme.dll", name);
}

// Each pointer takes its type from the SDK declaration through decltype, which does not evaluate
// its operand and so creates no import of the function.
struct ThemeApi {
  decltype(&OpenThemeData) open = ThemeFunction<decltype(open)>("OpenThemeData");
  decltype(&CloseThemeData) close = ThemeFunction<decltype(close)>("CloseThemeData");
  decltype(&IsThemeBackgroundPartiallyTransparent) partly_transparent =
      ThemeFunction<decltype(partly_transparent)>("IsThemeBackgroundPartiallyTransparent");
  decltype(&DrawThemeParentBackground) draw_parent =
      ThemeFunction<decltype(draw_parent)>("DrawThemeParentBackground");
  decltype(&DrawThemeBackground) draw = ThemeFunction<decltype(draw)>("DrawThemeBackground");
  decltype(&GetThemeBackgroundContentRect) content_rect =
      ThemeFunction<decltype(content_rect)>("GetThemeBackgroundContentRect");

  // The button's theme, or nullptr (no visual styles, or the library is missing a function).
  HTHEME Open(HWND button) const {
    // All six are required together, because PaintButton calls the others unchecked once it has a
    // theme.
    const bool complete =
        open && close && partly_transparent && draw_parent && draw && content_rect;
    return complete ? open(button, L"BUTTON") : nullptr;
  }
};

// The static is built on the first call, so the functions are looked up once and then shared by
// all pages.
const ThemeApi& Themes() {
  static const ThemeApi api;
  return api;
}

}  // namespace

// The window goes before the brushes, since its controls may use them for as long as they exist.
Page::~Page() {
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
  for (auto& [color, brush] : brushes_) DeleteObject(brush);
}

bool Page::Create(HWND main, const Fonts& fonts, HWND tooltip, UINT dpi) {
  main_ = main;
  tooltip_ = tooltip;
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &Page::Procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kPageClass;
    return RegisterClassExW(&wc) != 0;
  }();
  if (!registered) return false;
  const std::wstring caption = Widen(caption_);
  CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, caption.c_str(), WS_CHILD | WS_CLIPSIBLINGS, 0,
                  0, 0, 0, main, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
                  GetModuleHandleW(nullptr), this);
  if (hwnd_ == nullptr || !controls_.Create(hwnd_, controls_spec_, tooltip)) return false;
  Layout(fonts, dpi);
  Created();
  return true;
}

std::string Page::Text(int id) const {
  return GetText(Control(id));
}

void Page::SetText(int id, const std::string& text) {
  win32::SetText(Control(id), text);
}

void Page::SetTooltip(int id, const std::string& text) {
  AddTooltip(tooltip_, hwnd_, Control(id), text);
}

// Registering the same id and code again replaces the earlier handler; OnNotify and OnKey work
// alike.
void Page::OnCommand(int id, WORD code, std::function<void()> handler) {
  commands_[{id, code}] = std::move(handler);
}

void Page::OnNotify(int id, UINT code, NotifyHandler handler) {
  notifies_[{id, code}] = std::move(handler);
}

void Page::OnKey(int id, WORD vk, std::function<void()> handler) {
  keys_[{id, vk}] = std::move(handler);
}

// Calls the handler directly, without sending a message or looking at whether the button is
// enabled. A button with no handler does nothing.
void Page::RunClick(int id) {
  const auto handler = commands_.find({id, static_cast<WORD>(BN_CLICKED)});
  if (handler != commands_.end()) handler->second();
}

namespace {

constexpr UINT_PTR kDropSubclass = 2;

// A control that takes dropped files passes them on to its page.
LRESULT CALLBACK PassDropsOn(HWND control, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                             DWORD_PTR) noexcept {
  if (message == WM_DROPFILES) return SendMessageW(GetParent(control), message, wparam, lparam);
  if (message == WM_NCDESTROY) RemoveWindowSubclass(control, &PassDropsOn, kDropSubclass);
  return DefSubclassProc(control, message, wparam, lparam);
}

std::vector<std::string> DroppedPaths(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    const UINT length = DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size()));
    path.resize(length);
    if (!path.empty()) paths.push_back(Narrow(path));
  }
  return paths;
}

}  // namespace

void Page::AcceptFiles(int id) {
  HWND target = id == 0 ? hwnd_ : Control(id);
  if (target == nullptr) return;
  if (target != hwnd_) SetWindowSubclass(target, &PassDropsOn, kDropSubclass, 0);
  DragAcceptFiles(target, TRUE);
}

// With the focus on a link, the link's own id comes back; with it in an edit box, the first
// kButton in table order that has BS_DEFPUSHBUTTON.
int Page::DefaultButton(HWND focus) const {
  if (focus != nullptr && GetParent(focus) == hwnd_) {
    const ControlSpec* spec = controls_.Spec(GetDlgCtrlID(focus));
    if (spec != nullptr && (spec->kind == Kind::kButton || spec->kind == Kind::kImageButton ||
                            spec->kind == Kind::kLink)) {
      return spec->id;
    }
  }
  for (const ControlSpec& spec : controls_spec_) {
    if (spec.kind == Kind::kButton && (spec.style & BS_DEFPUSHBUTTON) != 0) return spec.id;
  }
  return 0;
}

LRESULT Page::OnColor(HDC dc, HWND control, COLORREF back) {
  const ControlSpec* spec = controls_.Spec(GetDlgCtrlID(control));
  // CLR_INVALID in the table means no colour was given. The order matters below: a link is first
  // set to blue, and a `fore` of its own then replaces that.
  if (spec != nullptr && spec->back != CLR_INVALID) back = spec->back;
  if (spec != nullptr && spec->kind == Kind::kLink) SetTextColor(dc, RGB(0, 0, 255));
  if (spec != nullptr && spec->fore != CLR_INVALID) SetTextColor(dc, spec->fore);
  SetBkColor(dc, back);
  // A colour seen for the first time gets a null entry, which is filled here once. The system does
  // not take over the returned brush, so it stays in the map for later paints.
  HBRUSH& brush = brushes_[back];
  if (brush == nullptr) brush = CreateSolidBrush(back);
  return reinterpret_cast<LRESULT>(brush);
}

LRESULT Page::PaintButton(const NMCUSTOMDRAW& draw) const {
  const ControlSpec* spec = controls_.Spec(static_cast<int>(draw.hdr.idFrom));
  if (spec == nullptr || spec->kind != Kind::kButton || spec->fore == CLR_INVALID) {
    return CDRF_DODEFAULT;
  }
  if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
  // Under visual styles a push button draws its caption in the theme's colour, whatever the
  // device context says: the button is drawn here, face and caption.
  const HWND button = draw.hdr.hwndFrom;
  const HDC dc = draw.hdc;
  const bool pressed = (draw.uItemState & CDIS_SELECTED) != 0;
  const bool disabled = (draw.uItemState & CDIS_DISABLED) != 0;
  RECT face = draw.rc;
  RECT content = face;
  const ThemeApi& themes = Themes();
  if (HTHEME theme = themes.Open(button)) {
    // The first match wins: a disabled button never looks pressed, and a pressed one does not look
    // hot.
    const int state = disabled                           ? PBS_DISABLED
                      : pressed                          ? PBS_PRESSED
                      : (draw.uItemState & CDIS_HOT)     ? PBS_HOT
                      : (draw.uItemState & CDIS_DEFAULT) ? PBS_DEFAULTED
                                                         : PBS_NORMAL;
    // The parent's background has to be drawn first, as it shows through the transparent parts of
    // the face.
    if (themes.partly_transparent(theme, BP_PUSHBUTTON, state)) {
      themes.draw_parent(button, dc, &face);
    }
    themes.draw(theme, dc, BP_PUSHBUTTON, state, &face, nullptr);
    themes.content_rect(theme, dc, BP_PUSHBUTTON, state, &face, &content);
    themes.close(theme);
  } else {
    DrawFrameControl(
        dc, &face, DFC_BUTTON,
        DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0));
    // Leaves room for the classic border and moves the caption with a pressed face. A face of 75
    // by 25 at the origin gives content from (2,2) to (73,23), or (3,3) to (74,24) when pressed.
    InflateRect(&content, -2, -2);
    if (pressed) OffsetRect(&content, 1, 1);
  }
  const std::wstring caption = Widen(GetText(button));
  const HGDIOBJ old_font =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : spec->fore);
  constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  const int length = static_cast<int>(caption.size());
  DrawTextW(dc, caption.c_str(), length, &content, kFormat);
  // The focus frame goes round the caption, inside the border: on a low button, a frame
  // round the content area would run through the caption.
  RECT focus = content;
  // DT_CALCRECT draws nothing and only sets `focus` to the caption's size. It needs the button's
  // font, so it must run before the old font is selected again.
  DrawTextW(dc, caption.c_str(), length, &focus, kFormat | DT_CALCRECT);
  SelectObject(dc, old_font);
  const int width = focus.right - focus.left;
  const int height = focus.bottom - focus.top;
  // Centres the frame on the content with 2 pixels to spare at each side and 1 above and below.
  // For content from 2 to 73 and a caption 30 wide, left is (75 - 30) / 2 - 2 = 20 and right is
  // 54.
  focus.left = (content.left + content.right - width) / 2 - 2;
  focus.right = focus.left + width + 4;
  focus.top = (content.top + content.bottom - height) / 2 - 1;
  focus.bottom = focus.top + height + 2;
  // A caption larger than the button would push the frame over the edge; the intersection keeps it
  // one pixel inside the face.
  InflateRect(&face, -1, -1);
  IntersectRect(&focus, &focus, &face);
  // Windows can hide focus frames until the keyboard is used, and a button drawn here has to
  // honour that itself.
  const auto ui_state = static_cast<UINT>(SendMessageW(button, WM_QUERYUISTATE, 0, 0));
  if ((draw.uItemState & CDIS_FOCUS) != 0 && (ui_state & UISF_HIDEFOCUS) == 0) {
    DrawFocusRect(dc, &focus);
  }
  return CDRF_SKIPDEFAULT;
}

LRESULT Page::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: {
      const auto handler = commands_.find({LOWORD(wparam), HIWORD(wparam)});
      if (handler != commands_.end()) handler->second();
      return 0;
    }
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lparam);
      if (header.code == LVN_KEYDOWN) {
        const auto& key = reinterpret_cast<const NMLVKEYDOWN&>(header);
        const auto handler = keys_.find({static_cast<int>(header.idFrom), key.wVKey});
        if (handler != keys_.end()) {
          handler->second();
          return 0;
        }
      }
      const auto handler = notifies_.find({static_cast<int>(header.idFrom), header.code});
      if (handler != notifies_.end()) return handler->second(header);
      if (header.code == NM_CUSTOMDRAW) {
        return PaintButton(*reinterpret_cast<const NMCUSTOMDRAW*>(lparam));
      }
      break;
    }
    case WM_VKEYTOITEM: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lparam));
      const auto handler = keys_.find({id, LOWORD(wparam)});
      if (handler == keys_.end()) return -1;  // the list box does what it does with the key
      handler->second();
      return -2;  // done with the key
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return OnColor(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam),
                     GetSysColor(COLOR_BTNFACE));
    case WM_CTLCOLORLISTBOX: {
      // The page's own list boxes; a combo box's drop-down list keeps its usual colours.
      const auto control = reinterpret_cast<HWND>(lparam);
      if (controls_.Spec(GetDlgCtrlID(control)) == nullptr || GetParent(control) != hwnd_) break;
      SetTextColor(reinterpret_cast<HDC>(wparam), GetSysColor(COLOR_WINDOWTEXT));
      return OnColor(reinterpret_cast<HDC>(wparam), control, GetSysColor(COLOR_WINDOW));
    }
    case WM_DROPFILES: {
      const auto drop = reinterpret_cast<HDROP>(wparam);
      const std::vector<std::string> paths = DroppedPaths(drop);
      DragFinish(drop);
      if (!paths.empty()) FilesDropped(paths);
      return 0;
    }
    case WM_CONTEXTMENU: {
      // From the keyboard (Shift+F10, the menu key) the point is (-1, -1).
      std::optional<POINT> at;
      if (lparam != -1) at = POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      if (ContextMenu(reinterpret_cast<HWND>(wparam), at)) return 0;
      break;
    }
    case WM_SETCURSOR: {
      const ControlSpec* spec = controls_.Spec(GetDlgCtrlID(reinterpret_cast<HWND>(wparam)));
      if (spec != nullptr && spec->kind == Kind::kLink) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace tavik::win32
