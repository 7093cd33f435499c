// The two lists that the kill-during-save test's saver writes in turn.
#pragma once

#include <string>

#include "base/report_list.h"

namespace tavik::testing {

// A hotkey list of `rows` rows; `variant` tells the lists apart in every row.
inline ReportList SaverList(char variant, int rows) {
  ReportList list(2);
  for (int i = 0; i < rows; ++i) {
    list.AddRow({"Shift+Ctrl+F" + std::to_string(1 + i % 12),
                 std::string("D:\\资料\\") + variant + std::to_string(i) + ".txt"});
  }
  return list;
}

}  // namespace tavik::testing
