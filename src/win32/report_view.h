// A thin wrapper of a report-style list view that shows the rows of one of the core's lists.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "base/report_list.h"

namespace tavik::win32 {

class ReportView {
 public:
  void Attach(HWND list) { hwnd_ = list; }
  HWND hwnd() const { return hwnd_; }

  // Shows the rows, with their check boxes when `checks`. Nothing is selected afterwards.
  // A list view of style LVS_OWNERDATA (a virtual list) stores no rows: it is told their count
  // and asks for each text it draws, which `GiveText` answers.
  void Show(const ReportList& list, bool checks);
  // Answers LVN_GETDISPINFOW of a virtual list view with the text of the row and column asked
  // for; an empty text for a row the list no longer has.
  static void GiveText(const NMHDR& header, const ReportList& list);
  // Answers it with `text`, for a cell the list shows otherwise than it holds it.
  static void GiveText(const NMHDR& header, const std::string& text);
  std::optional<std::size_t> Selected() const;
  void Select(std::size_t row);

  // The row and new state of a check box the user switched, from LVN_ITEMCHANGED; nullopt for
  // any other change, and for the changes Show makes.
  std::optional<std::pair<std::size_t, bool>> CheckChange(const NMHDR& header) const;
  // The column of LVN_COLUMNCLICK.
  static int ClickedColumn(const NMHDR& header) {
    return reinterpret_cast<const NMLISTVIEW&>(header).iSubItem;
  }

 private:
  HWND hwnd_ = nullptr;
  bool filling_ = false;
};

}  // namespace tavik::win32
