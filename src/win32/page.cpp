#include "page.h"

#include "text.h"

namespace tavik::win32 {
namespace {

constexpr wchar_t kPageClass[] = L"TavikPage";

}  // namespace

Page::~Page() {
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
  for (auto& [color, brush] : brushes_) DeleteObject(brush);
}

bool Page::Create(HWND main, const Fonts& fonts, HWND tooltip, UINT dpi) {
  main_ = main;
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
  if (hwnd_ == nullptr || !controls_.Create(hwnd_, controls_spec_, fonts, tooltip, dpi)) {
    return false;
  }
  Created();
  return true;
}

std::string Page::Text(int id) const {
  return GetText(Control(id));
}

void Page::SetText(int id, const std::string& text) {
  win32::SetText(Control(id), text);
}

void Page::OnCommand(int id, WORD code, std::function<void()> handler) {
  commands_[{id, code}] = std::move(handler);
}

void Page::OnNotify(int id, UINT code, NotifyHandler handler) {
  notifies_[{id, code}] = std::move(handler);
}

void Page::OnTimer(UINT_PTR timer, std::function<void()> handler) {
  timers_[timer] = std::move(handler);
}

LRESULT Page::OnColor(HDC dc, HWND control) {
  const ControlSpec* spec = controls_.Spec(GetDlgCtrlID(control));
  COLORREF back = GetSysColor(COLOR_BTNFACE);
  if (spec != nullptr && spec->back != CLR_INVALID) back = spec->back;
  if (spec != nullptr && spec->kind == Kind::kLink) SetTextColor(dc, RGB(0, 0, 255));
  SetBkColor(dc, back);
  HBRUSH& brush = brushes_[back];
  if (brush == nullptr) brush = CreateSolidBrush(back);
  return reinterpret_cast<LRESULT>(brush);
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
      const auto handler = notifies_.find({static_cast<int>(header.idFrom), header.code});
      if (handler != notifies_.end()) return handler->second(header);
      break;
    }
    case WM_TIMER: {
      const auto handler = timers_.find(wparam);
      if (handler != timers_.end()) handler->second();
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return OnColor(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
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
