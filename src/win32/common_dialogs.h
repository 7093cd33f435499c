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

// The open-file dialog with the single filter "所有文件|*.*". It starts at `last`, the path
// last chosen with it; the full path the user picks, or nullopt when cancelled.
std::optional<std::string> OpenFileDialog(HWND owner, const std::string& last);

}  // namespace tavik::win32
