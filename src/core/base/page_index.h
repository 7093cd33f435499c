// The pages of the main window's page control, by index.
#pragma once

namespace tavik {

inline constexpr int kHotkeyPage = 0;      // 热键设置
inline constexpr int kFavouritesPage = 1;  // 收藏夹
inline constexpr int kHideKeysPage = 2;    // 隐藏键设置
inline constexpr int kReminderPage = 3;    // 定时提醒
inline constexpr int kOptionsPage = 4;     // 选项

}  // namespace tavik
