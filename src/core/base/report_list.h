// The rows of a report list: a caption and its sub-items per row, plus the row's check box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/launch.h"

namespace tavik {

struct ListRow {
  std::vector<std::string> cells;  // caption first, then the sub-items
  bool checked = false;            // only the hotkey list shows check boxes
  // A hotkey entry that the user has ticked but whose combination the window manager refused:
  // it shows unticked, and the settings keep it ticked, so that the next start tries again.
  bool refused = false;
  int slot = -1;  // the hotkey list's registration slot, -1 for none yet
  LaunchOptions launch{};  // a hotkey entry's choices of how it starts its program
};

struct ReportList {
  explicit ReportList(std::size_t column_count) : columns(column_count) {}

  // Appends a row; missing cells are added empty and surplus ones dropped, so that every row
  // holds exactly one cell per column.
  void AddRow(std::vector<std::string> cells, bool checked = false) {
    cells.resize(columns);
    rows.push_back(ListRow{std::move(cells), checked, false});
    Changed();
  }

  // Every change of the rows, their cells, order or check boxes is marked here: the program
  // keeps what the list holds, and the views show it again.
  void Changed() {
    ++revision;
    if (on_change) on_change();
  }

  std::size_t columns;
  std::vector<ListRow> rows;
  std::uint64_t revision = 0;  // counts the changes
  std::function<void()> on_change;
};

}  // namespace tavik
