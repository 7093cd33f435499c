#include "base/std_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace tavik {
namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, CloseFile>;

// The reason of a failed file operation, in the interface's language.
std::string ReasonText(int error_number) {
  switch (error_number) {
    case ENOENT:
      return "系统找不到指定的文件或路径。";
    case EACCES:
    case EPERM:
      return "拒绝访问。";
    case EISDIR:
      return "该路径是一个文件夹。";
    case ENOSPC:
      return "磁盘空间不足。";
    case EROFS:
      return "介质为只读。";
    case EBUSY:
      return "文件正由另一进程使用。";
    default:
      return "错误代码 " + std::to_string(error_number) + "。";
  }
}

FileError Failed(FileStep step, int error_number) {
  return FileError{step, ReasonText(error_number)};
}

}  // namespace

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

std::optional<FileError> StdFileSystem::Read(const std::string& path, std::string& bytes) {
  bytes.clear();
  errno = 0;
  const FilePtr in(std::fopen(path.c_str(), "rb"));
  if (!in) {
    FileError error = Failed(FileStep::kOpen, errno);
    error.missing = errno == ENOENT || errno == ENOTDIR;
    return error;
  }
  char buffer[16384];
  for (;;) {
    const std::size_t count = std::fread(buffer, 1, sizeof buffer, in.get());
    bytes.append(buffer, count);
    if (count < sizeof buffer) break;
  }
  // A folder opens, but reading it fails.
  if (std::ferror(in.get())) return Failed(FileStep::kRead, errno);
  return std::nullopt;
}

std::optional<FileError> StdFileSystem::Replace(const std::string& path, std::string_view bytes) {
  const std::string temp = path + ".new";
  errno = 0;
  {
    const FilePtr out(std::fopen(temp.c_str(), "wb"));
    if (!out) return Failed(FileStep::kCreate, errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size() &&
                         std::fflush(out.get()) == 0 && fsync(fileno(out.get())) == 0;
    if (!written) {
      const int written_errno = errno;
      std::remove(temp.c_str());
      return Failed(FileStep::kWrite, written_errno);
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const int rename_errno = errno;
    std::remove(temp.c_str());
    return Failed(FileStep::kReplace, rename_errno);
  }
  return std::nullopt;
}

bool StdFileSystem::Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(PathFromUtf8(path), ec);
}

bool StdFileSystem::IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(PathFromUtf8(path), ec);
}

void StdFileSystem::CreateFolder(const std::string& path) {
  std::error_code ignored;
  std::filesystem::create_directory(PathFromUtf8(path), ignored);
}

void StdFileSystem::Remove(const std::string& path) {
  std::remove(path.c_str());
}

}  // namespace tavik
