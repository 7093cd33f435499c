// The "属性" dialog of a hotkey entry: how it starts its program.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "base/launch.h"

namespace tavik::win32 {

// Client area of the dialog at 96 DPI.
inline constexpr int kPropertiesWidth = 316;
inline constexpr int kPropertiesHeight = 165;

// Shows the dialog, modal to `owner`, for the entry of `keys` and `target` with its `options`;
// the choices the user confirmed (Enter, "确定"), or nullopt (Esc, "取消", the close box). For an
// entry that starts nothing (`applies` false) the choices show greyed.
std::optional<LaunchOptions> PropertiesDialog(HWND owner, const std::string& keys,
                                              const std::string& target,
                                              const LaunchOptions& options, bool applies);

}  // namespace tavik::win32
