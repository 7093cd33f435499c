#include "app/kept_file.h"

#include <cstdio>

namespace tavik {
namespace {

// The first name "stem<tag>[-n]extension" beside `file` that is free.
std::string FreeNameBeside(FileSystem& files, const std::string& file, const std::string& tag) {
  const std::size_t slash = file.find_last_of("\\/");
  std::size_t dot = file.rfind('.');
  if (dot != std::string::npos && slash != std::string::npos && dot < slash)
    dot = std::string::npos;
  const std::string stem = file.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : file.substr(dot);
  for (int n = 1;; ++n) {
    std::string candidate = stem;
    candidate.append(tag);
    if (n > 1) candidate.append("-").append(std::to_string(n));
    candidate.append(extension);
    if (!files.Exists(candidate)) return candidate;
  }
}

}  // namespace

OnDisk CheckOnDisk(FileSystem& files, const KeptFile& file, std::string& bytes) {
  if (const auto failure = files.Read(file.path, bytes)) {
    if (!failure->missing) return OnDisk::kUnknown;
    return file.exists ? OnDisk::kGone : OnDisk::kAsLeft;
  }
  return file.exists && bytes == file.disk ? OnDisk::kAsLeft : OnDisk::kChanged;
}

std::string RecoveryFileFor(FileSystem& files, const std::string& file) {
  return FreeNameBeside(files, file, ".recovered");
}

std::string ConflictFileFor(FileSystem& files, const std::string& file, const LocalTime& now) {
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  return FreeNameBeside(files, file, std::string(".冲突-") + stamp);
}

}  // namespace tavik
