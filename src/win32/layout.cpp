#include "layout.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "icons.h"
#include "text.h"
#include "window.h"

namespace tavik::win32 {
namespace {

struct ClassAndStyle {
  const wchar_t* window_class;
  DWORD style;
  DWORD ex_style;
};

ClassAndStyle ClassOf(Kind kind) {
  switch (kind) {
    case Kind::kLabel:
      return {WC_STATICW, SS_LEFT | SS_NOPREFIX, 0};
    case Kind::kGroup:
      return {WC_BUTTONW, BS_GROUPBOX, 0};
    case Kind::kButton:
      return {WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, 0};
    case Kind::kImageButton:
      return {WC_BUTTONW, BS_PUSHBUTTON | BS_ICON | WS_TABSTOP, 0};
    case Kind::kCheck:
      return {WC_BUTTONW, BS_AUTOCHECKBOX | WS_TABSTOP, 0};
    case Kind::kEdit:
      return {WC_EDITW, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case Kind::kCombo:
      return {WC_COMBOBOXW, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0};
    case Kind::kDropList:
      return {WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0};
    case Kind::kListView:
      return {WC_LISTVIEWW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case Kind::kListBox:
      return {WC_LISTBOXW, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
              WS_EX_CLIENTEDGE};
    case Kind::kHotKey:
      return {HOTKEY_CLASSW, WS_TABSTOP, WS_EX_CLIENTEDGE};
    case Kind::kTimePicker:
      return {DATETIMEPICK_CLASSW, DTS_TIMEFORMAT | WS_TABSTOP, 0};
    case Kind::kIcon:
      return {WC_STATICW, SS_ICON | SS_CENTERIMAGE | SS_REALSIZECONTROL, 0};
    case Kind::kBitmap:
      return {WC_STATICW, SS_BITMAP | SS_CENTERIMAGE | SS_REALSIZECONTROL, 0};
    case Kind::kPanel:
      return {WC_STATICW, SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, 0};
    case Kind::kLink:
      // Reached with Tab like a button; Enter opens it (Page::DefaultButton).
      return {WC_STATICW, SS_LEFT | SS_NOPREFIX | SS_NOTIFY | WS_TABSTOP, 0};
    case Kind::kMemo:
      return {WC_EDITW, ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, 0};
  }
  return {WC_STATICW, 0, 0};
}

SIZE TextSize(HFONT font, const char* text) {
  SIZE size{0, 0};
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  const std::wstring wide = Widen(text ? text : "");
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size;
}

// The drop-down part of a combo box below its edit field.
constexpr int kDropDownHeight = 160;

HFONT MakeFont(UINT dpi, bool underline) {
  return CreateFontW(-Scale(12, dpi), 0, 0, 0, FW_NORMAL, FALSE, underline, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, L"\u5B8B\u4F53");  // 宋体
}

}  // namespace

Fonts MakeFonts(UINT dpi) {
  return {MakeFont(dpi, false), MakeFont(dpi, true)};
}

void DeleteFonts(Fonts& fonts) {
  if (fonts.normal) DeleteObject(fonts.normal);
  if (fonts.link) DeleteObject(fonts.link);
  fonts = {};
}

void FitScrollBar(HWND memo) {
  // The bar is shown first: the lines are counted at the width left beside it, the narrower one.
  ShowScrollBar(memo, SB_VERT, TRUE);
  RECT area{};
  SendMessageW(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  HDC dc = GetDC(memo);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(memo, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(memo, dc);
  const LONG line = std::max<LONG>(metrics.tmHeight, 1);
  const auto lines = static_cast<LONG>(SendMessageW(memo, EM_GETLINECOUNT, 0, 0));
  if (lines * line <= area.bottom - area.top) ShowScrollBar(memo, SB_VERT, FALSE);
}

void AddTooltip(HWND tooltip, HWND parent, HWND control, const std::string& text) {
  if (tooltip == nullptr || control == nullptr) return;
  std::wstring tip = Widen(text);
  TTTOOLINFOW info{};
  info.cbSize = sizeof info;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = parent;
  info.uId = reinterpret_cast<UINT_PTR>(control);
  info.lpszText = tip.data();
  SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

bool ControlSet::Create(HWND parent, std::span<const ControlSpec> specs, HWND tooltip) {
  parent_ = parent;
  specs_ = specs;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const ControlSpec& spec : specs) {
    const ClassAndStyle cls = ClassOf(spec.kind);
    const DWORD ex_style = cls.ex_style | (spec.kind == Kind::kListView ? 0 : spec.ex_style);
    const std::wstring text = Widen(spec.text ? spec.text : "");
    HWND hwnd = CreateWindowExW(
        ex_style, cls.window_class, text.c_str(), WS_CHILD | WS_VISIBLE | cls.style | spec.style, 0,
        0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), instance, nullptr);
    if (hwnd == nullptr) return false;
    items_.push_back({&spec, hwnd});

    if (spec.kind == Kind::kListView) {
      ListView_SetExtendedListViewStyle(hwnd, spec.ex_style);
      int index = 0;
      for (const ColumnSpec& column : spec.columns) {
        std::wstring caption = Widen(column.caption);
        LVCOLUMNW lvc{};
        lvc.mask = LVCF_TEXT;
        lvc.pszText = caption.data();
        ListView_InsertColumn(hwnd, index++, &lvc);
      }
    } else if (spec.kind == Kind::kCombo || spec.kind == Kind::kDropList) {
      const std::wstring items = Widen(spec.items ? spec.items : "");
      std::size_t start = 0;
      while (!items.empty() && start <= items.size()) {
        const std::size_t bar = std::min(items.find(L'|', start), items.size());
        const std::wstring item = items.substr(start, bar - start);
        SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        start = bar + 1;
      }
      SetWindowTextW(hwnd, text.c_str());
    } else if (spec.kind == Kind::kTimePicker) {
      SendMessageW(hwnd, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (spec.hint != nullptr) AddTooltip(tooltip, parent, hwnd, spec.hint);
  }
  return true;
}

RECT ControlSet::PlaceOf(const ControlSpec& spec, HFONT font, UINT dpi) const {
  int x = spec.x;
  int y = spec.y;
  for (int group = spec.in; group != 0;) {
    const ControlSpec* outer = Spec(group);
    if (outer == nullptr) break;
    x += outer->x;
    y += outer->y;
    group = outer->in;
  }
  RECT place{Scale(x, dpi), Scale(y, dpi), 0, 0};
  int width = Scale(spec.width, dpi);
  int height = Scale(spec.height, dpi);
  if (spec.width == 0 || spec.height == 0) {
    const SIZE text = TextSize(font, spec.text);
    const int box = spec.kind == Kind::kCheck ? Scale(20, dpi) : 0;
    if (spec.width == 0) width = text.cx + box;
    if (spec.height == 0)
      height = std::max<int>(text.cy, spec.kind == Kind::kCheck ? Scale(17, dpi) : 0);
  }
  if (spec.kind == Kind::kCombo || spec.kind == Kind::kDropList) {
    height += Scale(kDropDownHeight, dpi);
  }
  place.right = place.left + width;
  place.bottom = place.top + height;
  return place;
}

void ControlSet::SetPicture(const Item& item, UINT dpi) const {
  const ControlSpec& spec = *item.spec;
  // Icons only: a page draws its bitmaps itself, at its DPI (Page::LaidOut).
  if (spec.image == 0 || spec.kind == Kind::kBitmap) return;
  const int icon_size = Scale(spec.kind == Kind::kIcon ? spec.width : 16, dpi);
  HICON picture = LoadIconAt(spec.image, icon_size);
  if (picture == nullptr) return;
  const UINT message = spec.kind == Kind::kIcon ? STM_SETIMAGE : BM_SETIMAGE;
  const auto old = reinterpret_cast<HICON>(
      SendMessageW(item.hwnd, message, IMAGE_ICON, reinterpret_cast<LPARAM>(picture)));
  if (old != nullptr && old != picture) DestroyIcon(old);
}

void ControlSet::Layout(const Fonts& fonts, UINT dpi) {
  for (const Item& item : items_) {
    const HFONT font = item.spec->kind == Kind::kLink ? fonts.link : fonts.normal;
    SendMessageW(item.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const RECT place = PlaceOf(*item.spec, font, dpi);
    MoveWindow(item.hwnd, place.left, place.top, place.right - place.left, place.bottom - place.top,
               TRUE);
    SetPicture(item, dpi);
    int column = 0;
    for (const ColumnSpec& spec : item.spec->columns) {
      ListView_SetColumnWidth(item.hwnd, column++, Scale(spec.width, dpi));
    }
  }
}

HWND ControlSet::Get(int id) const {
  for (const Item& item : items_) {
    if (item.spec->id == id) return item.hwnd;
  }
  return nullptr;
}

const ControlSpec* ControlSet::Spec(int id) const {
  for (const ControlSpec& spec : specs_) {
    if (spec.id == id) return &spec;
  }
  return nullptr;
}

}  // namespace tavik::win32
