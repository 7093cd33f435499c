#include "app/kept_file.h"

#include "base/local_time.h"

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
  std::string stamp = ".冲突-";
  AppendNumber(stamp, now.year, 4);
  AppendNumber(stamp, now.month, 2);
  AppendNumber(stamp, now.day, 2);
  stamp += '-';
  AppendNumber(stamp, now.hour, 2);
  AppendNumber(stamp, now.minute, 2);
  AppendNumber(stamp, now.second, 2);
  return FreeNameBeside(files, file, stamp);
}

}  // namespace tavik
