// The texts in which the program speaks of the windows it holds hidden: the tray menu's list of
// them, and the box that names the windows that stayed on screen.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tavik {

inline constexpr char kHiddenWindowsCaption[] = "已隐藏的窗口";
inline constexpr char kShowAllCaption[] = "全部显示";
// A window's title is cut to this many characters in the menu and the box.
inline constexpr std::size_t kLabelChars = 40;

// How a window is named: its title, cut to kLabelChars characters and "…"; an empty title is
// its program's file name, and a window without either is "（无标题）".
std::string WindowLabel(const std::string& title, const std::string& program);
// A label as a menu item shows it: "&" stays itself (not the mark of an access key), a tab
// (which would start the item's shortcut column) is a blank.
std::string MenuItemText(const std::string& label);

// A window that a hide left on screen.
struct StayedWindow {
  std::string label;
  // It belongs to a program that runs as administrator; otherwise its program showed it again
  // or would not let it go.
  bool higher_rights = false;
};

// The box's text that names them (the first ones, should there be many) and why they stayed.
std::string StayedMessage(const std::vector<StayedWindow>& windows);

}  // namespace tavik
