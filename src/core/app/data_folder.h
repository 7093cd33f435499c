// Where the program keeps its lists and settings: the folder "data" beside the executable, or,
// where nothing can be written there (under Program Files, on a read-only share), one in the
// user's own application data folder, which then holds the data for good.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ports/files.h"
#include "ports/folders.h"
#include "ports/text.h"

namespace tavik {

inline constexpr std::array<const char*, 3> kListFileNames = {"HotKey.txt", "Fav.txt", "Alarm.txt"};
// The folder below the user's application data folder: "%APPDATA%\TavikHotkey\data".
inline constexpr char kUserDataApp[] = "TavikHotkey";
// In that folder: the data folders beside the executable whose data moved there, one a line.
// Such a folder is not used again when it becomes writable, since it holds older data.
inline constexpr char kMovedFromName[] = "MovedFrom.txt";

// The data directory beside an executable ("C:\Tools\hk.exe" gives "C:\Tools\data").
std::string DataDirectoryOf(const std::string& exe_path);

struct DataFolder {
  std::string path;        // where the lists and the settings are
  std::string beside;      // the folder "data" beside the executable
  char separator = '\\';   // of the paths: "\" on Windows
  bool writable = false;   // the program can write there
  bool moved_now = false;  // this start moved the data there from `beside`
  int copied = 0;          // the files this start copied from `beside`
  // The executable lies in the temporary folder (a ZIP opened in Explorer runs it from there):
  // it is a copy that does not last.
  bool temporary = false;

  bool InUserFolder() const { return path != beside; }
  std::string File(const std::string& name) const { return path + separator + name; }
};

// The data folder of the executable: beside it when that folder can be made and written, else
// the user's one, after copying the lists and the settings the folder beside holds into it (a
// file it holds already is left as it is), unless the user's one is where this folder's data
// moved earlier. Where neither can be written, the one beside, not writable. `copy_id` tells
// this copy's probe of a folder from that of another copy starting at the same moment.
DataFolder ChooseDataFolder(FileSystem& files, SystemFolders& folders, const TextCodec& codec,
                            const std::string& exe_path, std::uint32_t copy_id);

// What the program says once at its start about where its data lives; empty for nothing to say.
std::string DataFolderNote(const DataFolder& folder);

}  // namespace tavik
