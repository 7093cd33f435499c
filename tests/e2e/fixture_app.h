// Control ids and other constants of the driver's self-test window (fixture_app.cpp), shared
// with driver_selftest.cpp.
#pragma once

namespace fixture {

inline constexpr const char* kTitle = "e2e fixture";

enum Id : int {
  kTabs = 100,
  kList = 101,           // report list with check boxes, on the page window
  kMessageButton = 102,  // opens a message box
  kNoCloseBox = 103,     // check box that greys the system menu's Close item
  kTabStatus = 104,      // "页 N" after TCN_SELCHANGE
  kCheckStatus = 105,    // "勾选 N": checked rows, after LVN_ITEMCHANGED
  kAnswerStatus = 106,   // "已确认" once the message box returned
  kEdit = 107,
  kVirtualList = 108,  // LVS_OWNERDATA list
  kArgs = 109,         // the command line arguments joined by '|'
  kPage = 110,         // page window under the tabs; holds the lists and fields
  kCwd = 111,          // the working directory
  kListBox = 112,
  kCombo = 113,
  kHotkeyField = 114,
  kHotkeyStatus = 115,  // "热键 N": WM_HOTKEY count (Ctrl+Alt+F9)
  kEditStatus = 116,    // "改动 N": EN_CHANGE count
  kSelectStatus = 117,  // "选中 N": the selected row, -1 for none
  kDisabledButton = 118,
  kMarkStatus = 119,  // "标记 N": WM_HOTKEY count of the marker hotkey (Ctrl+Alt+F10)
};

inline constexpr int kExitCode = 7;
// Client rectangle painted pure red, for the screenshot check.
inline constexpr int kRedLeft = 440, kRedTop = 330, kRedRight = 540, kRedBottom = 380;

}  // namespace fixture
