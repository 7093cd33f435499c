// The five pages of the main window as tables of controls.
#pragma once

#include <array>
#include <span>

#include "layout.h"

namespace tavik::win32 {

struct PageSpec {
  int id;
  const char* caption;
  std::span<const ControlSpec> controls;
};

// In page order: 热键设置, 收藏夹, 隐藏键设置, 定时提醒, 选项.
const std::array<PageSpec, 5>& Pages();

// Size of the page control, which is the main window's whole client area, at 96 DPI.
inline constexpr int kPageControlWidth = 449;
inline constexpr int kPageControlHeight = 329;

}  // namespace tavik::win32
