// The files port on the C++ standard library, for the program's tools and tests on Linux. The
// Windows program has its own adapter on the wide Windows API.
#pragma once

#include <filesystem>
#include <string_view>

#include "ports/files.h"

namespace tavik {

// A path from its UTF-8 text, and back.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

class StdFileSystem final : public FileSystem {
 public:
  std::optional<FileError> Read(const std::string& path, std::string& bytes) override;
  std::optional<FileError> Replace(const std::string& path, std::string_view bytes) override;
  bool Exists(const std::string& path) override;
  bool IsFile(const std::string& path) override;
  void CreateFolder(const std::string& path) override;
  void Remove(const std::string& path) override;
};

}  // namespace tavik
