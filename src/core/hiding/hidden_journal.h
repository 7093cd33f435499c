// The journal of hidden windows: while the program holds windows hidden, they are kept in a small
// file, so that a start after a crash or a kill can show them again. It names the run of Windows
// it was written in: after a restart or a new logon its handles mean other windows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/desktop.h"
#include "ports/files.h"
#include "ports/system.h"

namespace tavik {

// A hidden window as remembered: its handle, the process that made it and the class name it
// had when it was hidden, by which a later start tells the window from another one that was
// given the same handle.
struct HiddenWindow {
  WindowHandle handle = 0;
  std::string owner;
  std::string class_name;
  bool operator==(const HiddenWindow&) const = default;
};

struct HiddenJournal {
  BootStamp boot;
  std::vector<HiddenWindow> windows;
};

// Whether two stamps are of the same run of Windows. The start time is worked out from the
// clock and the time since the start, so a clock set by a minute or two moves it.
bool SameBoot(const BootStamp& a, const BootStamp& b);

// The journal's text: a first line that names the format, a line with the boot stamp, then one
// line per window: the handle in decimal, the owner, the class name, separated by tabs.
std::string FormatHiddenJournal(const HiddenJournal& journal);
// The journal of a text; nullopt when the text is no journal of this format. Window lines that
// are not of their form are passed over.
std::optional<HiddenJournal> ParseHiddenJournal(std::string_view text);

}  // namespace tavik
