// The files the program keeps: its three lists and the journal of hidden windows. Paths are
// UTF-8 texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavik {

enum class FileStep { kOpen, kRead, kCreate, kWrite, kReplace };

struct FileError {
  FileStep step;
  std::string reason;  // the system's reason, in the interface's language where it can
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Reads the whole file.
  virtual std::optional<FileError> Read(const std::string& path, std::string& bytes) = 0;
  // Writes the bytes to a temporary file beside `path`, flushes it to the disk and only then
  // lets it replace the file: a failed or interrupted write leaves the old file whole.
  virtual std::optional<FileError> Replace(const std::string& path, std::string_view bytes) = 0;
  // Whether a file or folder of that path exists.
  virtual bool Exists(const std::string& path) = 0;
  // Whether a file (not a folder) of that path exists.
  virtual bool IsFile(const std::string& path) = 0;
  // Creates one folder level; failures show up when its files are written.
  virtual void CreateFolder(const std::string& path) = 0;
  // Removes a file; a missing one is no error.
  virtual void Remove(const std::string& path) = 0;
};

}  // namespace tavik
