// What the main window's pages share.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "app/hotkey_form.h"
#include "ports/hotkeys.h"
#include "report_view.h"

namespace tavik::win32 {

struct PageContext {
  TTavikHotKeyForm& form;
  const KeyNames& key_names;
  // Shows the hotkey list again after a page other than the hotkey page changed it.
  std::function<void()> show_hotkeys;
  // The full path last chosen with the open-file dialog that the hotkey and favourites pages
  // share; empty until a file has been chosen.
  std::string last_file;
};

// The handler of a click on a list's column header: sorts `list` by that column, then `show`s
// it again.
inline std::function<LRESULT(const NMHDR&)> SortOnColumnClick(PageContext& context,
                                                              ReportList& list,
                                                              std::function<void()> show) {
  return [&context, &list, show = std::move(show)](const NMHDR& header) -> LRESULT {
    context.form.ColumnClick(list, ReportView::ClickedColumn(header));
    show();
    return 0;
  };
}

// The filter of the open-file dialog of the hotkey and favourites pages.
inline constexpr char kAllFilesFilter[] = "所有文件|*.*";

}  // namespace tavik::win32
