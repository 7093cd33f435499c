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
  // The path was answered and holds no such file (nor the folder above it). Any other failure
  // to open, such as a refused access or a volume that does not answer, leaves it false: the
  // file may well be there.
  bool missing = false;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Reads the whole file.
  virtual std::optional<FileError> Read(const std::string& path, std::string& bytes) = 0;
  // Writes the bytes to a temporary file beside `path`, flushes it to the disk and only then
  // lets it replace the file: a failed or interrupted write leaves the old file whole.
  virtual std::optional<FileError> Replace(const std::string& path, std::string_view bytes) = 0;
  // Whether a file or folder of that path exists; false too where that can't be told.
  virtual bool Exists(const std::string& path) = 0;
  // Whether a file (not a folder) of that path exists.
  virtual bool IsFile(const std::string& path) = 0;
  // Creates one folder level; failures show up when its files are written.
  virtual void CreateFolder(const std::string& path) = 0;
  // Removes a file; a missing one is no error.
  virtual void Remove(const std::string& path) = 0;
};

}  // namespace tavik
