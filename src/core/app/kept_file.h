// A file the program keeps its state in (a list, the settings), what this run knows of it, and
// the names of the files it writes beside one that it must not write over.
#pragma once

#include <string>

#include "ports/files.h"
#include "ports/time.h"

namespace tavik {

struct KeptFile {
  std::string path;
  std::string held;     // what the program would write for what the file holds, as far as it knows
  std::string disk;     // the bytes this run last read from the file or wrote to it
  bool exists = false;  // it existed at start, or this run has written it
  bool unreadable = false;        // it exists but could not be read: never written over
  bool failure_reported = false;  // the current series of failed writes has been reported
};

enum class OnDisk {
  kAsLeft,   // the file holds what this run last read or wrote (or is still missing)
  kGone,     // it was deleted meanwhile
  kChanged,  // another writer changed it (or made it)
  kUnknown,  // it can't be read now
};

// Whether the file still holds what this run last read from it or wrote to it; `bytes` receives
// what it holds.
OnDisk CheckOnDisk(FileSystem& files, const KeptFile& file, std::string& bytes);

// A file beside `file` that does not exist yet: "Fav.txt" gives "Fav.recovered.txt", then
// "Fav.recovered-2.txt" and so on.
std::string RecoveryFileFor(FileSystem& files, const std::string& file);

// The same for this run's version of a file that another writer changed meanwhile:
// "Fav.txt" gives "Fav.冲突-20261216-083000.txt", then "Fav.冲突-20261216-083000-2.txt".
std::string ConflictFileFor(FileSystem& files, const std::string& file, const LocalTime& now);

}  // namespace tavik
