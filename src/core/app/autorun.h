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

// Makes the autorun value follow the box "开机自动运行": on writes it under the current user's
// Run key, off deletes it there. Either way a value under the per-machine key, where earlier
// versions wrote it and where it starts one user's program at every user's logon, is deleted
// where that is allowed. A value that can't be written into a key that opened is reported in the
// error box; a key that can't be opened is passed over.
void SyncAutorunValue(Registry& registry, Dialogs& dialogs, const std::string& exe_path, bool on);

}  // namespace tavik
