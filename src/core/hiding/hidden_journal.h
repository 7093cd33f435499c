// The journal of hidden windows: while the program holds windows hidden, their handles are kept
// in a small file, so that a start after a crash or a kill can show them again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ports/files.h"
#include "ports/desktop.h"

namespace tavik {

// A hidden window as remembered: its handle and the class name it had when it was hidden, by
// which a later start tells the window from another one that was given the same handle.
struct HiddenWindow {
  WindowHandle handle = 0;
  std::string class_name;
  bool operator==(const HiddenWindow&) const = default;
};

// The journal's text: one line per window, the handle in decimal, a tab, the class name.
std::string FormatHiddenJournal(const std::vector<HiddenWindow>& windows);
// The windows of a journal's text; lines that are not of that form are passed over.
std::vector<HiddenWindow> ParseHiddenJournal(std::string_view text);

// Writes the journal; a failed write leaves the old journal whole. False on failure.
bool WriteHiddenJournal(FileSystem& files, const std::string& file,
                        const std::vector<HiddenWindow>& windows);
// The windows of the journal file; none when there is no file or it can't be read.
std::vector<HiddenWindow> ReadHiddenJournal(FileSystem& files, const std::string& file);

}  // namespace tavik
