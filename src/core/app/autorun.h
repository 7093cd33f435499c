// The autorun value that starts the program minimised when the user logs on.
#pragma once

#include <string>

#include "ports/dialogs.h"
#include "ports/system.h"

namespace tavik {

// The Run key, as a path from the root of a hive.
inline constexpr char kRunKey[] = "software\\microsoft\\windows\\currentversion\\run";
inline constexpr char kAutorunValueName[] = "TavikHotkey";

// The command the autorun value holds: the quoted executable path followed by " /load".
std::string AutorunCommand(const std::string& exe_path);

// Writes the value under the per-machine Run key or, where that key can't be opened (no
// administrator rights), under the current user's. A value that can't be written into a key
// that opened is reported in the error box.
void WriteAutorunValue(Registry& registry, Dialogs& dialogs, const std::string& exe_path);

// Deletes the value from both Run keys.
void DeleteAutorunValue(Registry& registry);

}  // namespace tavik
