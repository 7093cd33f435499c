#include "report_view.h"

#include <string>

#include "text.h"

namespace tavik::win32 {

void ReportView::Show(const ReportList& list, bool checks) {
  if ((GetWindowLongPtrW(hwnd_, GWL_STYLE) & LVS_OWNERDATA) != 0) {
    ListView_SetItemState(hwnd_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemCountEx(hwnd_, static_cast<int>(list.rows.size()), 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
    return;
  }
  filling_ = true;
  SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(hwnd_);
  for (std::size_t r = 0; r < list.rows.size(); ++r) {
    const ListRow& row = list.rows[r];
    std::wstring caption = Widen(row.cells[0]);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(r);
    item.pszText = caption.data();
    const int index = ListView_InsertItem(hwnd_, &item);
    for (std::size_t c = 1; c < row.cells.size(); ++c) {
      std::wstring cell = Widen(row.cells[c]);
      ListView_SetItemText(hwnd_, index, static_cast<int>(c), cell.data());
    }
    if (checks) ListView_SetCheckState(hwnd_, index, row.checked);
  }
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd_, nullptr, TRUE);
  filling_ = false;
}

void ReportView::GiveText(const NMHDR& header, const ReportList& list) {
  const LVITEMW& item = reinterpret_cast<const NMLVDISPINFOW&>(header).item;
  const auto row = static_cast<std::size_t>(item.iItem);
  const auto column = static_cast<std::size_t>(item.iSubItem);
  if (item.iItem < 0 || row >= list.rows.size() || column >= list.rows[row].cells.size()) {
    GiveText(header, std::string());
  } else {
    GiveText(header, list.rows[row].cells[column]);
  }
}

void ReportView::GiveText(const NMHDR& header, const std::string& text) {
  auto& item = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header)).item;
  if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0) return;
  lstrcpynW(item.pszText, Widen(text).c_str(), item.cchTextMax);
}

std::optional<std::size_t> ReportView::Selected() const {
  const int row = ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED);
  if (row < 0) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void ReportView::Select(std::size_t row) {
  const UINT state = LVIS_SELECTED | LVIS_FOCUSED;
  ListView_SetItemState(hwnd_, static_cast<int>(row), state, state);
}

std::optional<std::pair<std::size_t, bool>> ReportView::CheckChange(const NMHDR& header) const {
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  if (filling_ || change.iItem < 0 || (change.uChanged & LVIF_STATE) == 0 ||
      ((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK) == 0) {
    return std::nullopt;
  }
  const bool checked = (change.uNewState & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
  return std::pair{static_cast<std::size_t>(change.iItem), checked};
}

}  // namespace tavik::win32
