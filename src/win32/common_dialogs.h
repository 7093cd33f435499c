// The modal boxes the pages use besides message boxes: the one-line input box and the
// open-file dialog.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tavik::win32 {

// Asks for one line of text. The edited text when the user confirms, `initial` otherwise.
std::string InputBox(HWND owner, const std::string& caption, const std::string& prompt,
                     const std::string& initial);

// The open-file dialog. `filter` is "name|patterns", pairs separated by '|'
// ("所有文件|*.*"); it starts at `last`. The full path the user picks, or nullopt when cancelled.
std::optional<std::string> OpenFileDialog(HWND owner, const std::string& last,
                                          const std::string& filter);

}  // namespace tavik::win32
