// The modal boxes the pages use besides message boxes: the one-line input box and the file
// dialogs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tavik::win32 {

// Asks for one line of text. The edited text when the user confirms, `initial` otherwise.
std::string InputBox(HWND owner, const std::string& caption, const std::string& prompt,
                     const std::string& initial);

// The open-file dialog. `filter` is "name|patterns", pairs separated by '|'
// ("所有文件|*.*"); it starts at `last`, or in `folder` while `last` is empty. The full path the
// user picks, or nullopt when cancelled.
std::optional<std::string> OpenFileDialog(HWND owner, const std::string& last,
                                          const std::string& filter,
                                          const std::string& folder = {});

// The save-file dialog: starts in `folder` offering the file name `name`; a name typed without
// an extension gets `extension`; it asks before a file is replaced. The full path the user
// chose, or nullopt when cancelled.
std::optional<std::string> SaveFileDialog(HWND owner, const std::string& folder,
                                          const std::string& name, const std::string& filter,
                                          const std::string& extension);

// The user's documents folder; empty when the system does not say.
std::string DocumentsFolder();

}  // namespace tavik::win32
