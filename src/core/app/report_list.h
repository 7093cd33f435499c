// The rows of a report list: a caption and its sub-items per row, plus the row's check box.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tavik {

struct ListRow {
  std::vector<std::string> cells;  // caption first, then the sub-items
  bool checked = false;            // only the hotkey list shows check boxes
  int slot = -1;                   // the hotkey list's registration slot, -1 for none yet
};

struct ReportList {
  explicit ReportList(std::size_t column_count) : columns(column_count) {}

  // Appends a row; missing cells are added empty and surplus ones dropped, so that every row
  // holds exactly one cell per column.
  void AddRow(std::vector<std::string> cells, bool checked = false) {
    cells.resize(columns);
    rows.push_back(ListRow{std::move(cells), checked});
  }

  std::size_t columns;
  std::vector<ListRow> rows;
};

}  // namespace tavik
