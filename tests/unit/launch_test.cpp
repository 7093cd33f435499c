#include "base/launch.h"

#include <gtest/gtest.h>

#include <set>

namespace tavik {
namespace {

// The files and folders of a Windows disk, by their paths as the user writes them.
class FakeDisk : public FileSystem {
 public:
  std::optional<FileError> Read(const std::string&, std::string&) override {
    return FileError{FileStep::kOpen, "", true};
  }
  std::optional<FileError> Replace(const std::string&, std::string_view) override {
    return FileError{FileStep::kCreate, "", false};
  }
  bool Exists(const std::string& path) override {
    ++asked;
    return files.contains(path) || folders.contains(path);
  }
  bool IsFile(const std::string& path) override {
    ++asked;
    return files.contains(path);
  }
  void CreateFolder(const std::string&) override {}
  void Remove(const std::string&) override {}

  std::set<std::string> files;
  std::set<std::string> folders;
  int asked = 0;
};

TEST(SplitTargetText, TellsTheProgramFromItsArgumentsAsAShortcutHoldsThem) {
  FakeDisk disk;
  disk.files = {
      "C:\\Program Files\\App\\app.exe", "C:\\Tools\\app.exe",   "C:\\My Tools\\run me.exe",
      "C:\\My Tools\\run me.exe -x",     "D:\\链接\\记事本.lnk", "C:\\boot.ini"};
  disk.folders = {"D:\\照片 2024", "C:\\Tools"};
  const struct {
    const char* target;
    SplitTarget split;
  } cases[] = {
      // The quoted part is the program, whether or not it exists.
      {"\"C:\\Program Files\\App\\app.exe\" --profile work",
       {"C:\\Program Files\\App\\app.exe", "--profile work", "C:\\Program Files\\App"}},
      {"\"C:\\Missing\\x.exe\"  -a \"b c\"", {"C:\\Missing\\x.exe", "-a \"b c\"", ""}},
      {"\"C:\\Program Files\\App\\app.exe",
       {"C:\\Program Files\\App\\app.exe", "", "C:\\Program Files\\App"}},
      // Unquoted: the longest leading part that is a file.
      {"C:\\Tools\\app.exe -x", {"C:\\Tools\\app.exe", "-x", "C:\\Tools"}},
      {"C:\\Tools\\app.exe   -x  -y ", {"C:\\Tools\\app.exe", "-x  -y", "C:\\Tools"}},
      {"C:\\My Tools\\run me.exe C:\\a b.txt",
       {"C:\\My Tools\\run me.exe", "C:\\a b.txt", "C:\\My Tools"}},
      {"C:\\My Tools\\run me.exe -x -y", {"C:\\My Tools\\run me.exe -x", "-y", "C:\\My Tools"}},
      // A file, a folder or a shortcut as it stands, with its blanks.
      {"C:\\My Tools\\run me.exe", {"C:\\My Tools\\run me.exe", "", "C:\\My Tools"}},
      {"  D:\\链接\\记事本.lnk ", {"D:\\链接\\记事本.lnk", "", "D:\\链接"}},
      {"D:\\链接\\记事本.lnk /n", {"D:\\链接\\记事本.lnk", "/n", "D:\\链接"}},
      {"D:\\照片 2024", {"D:\\照片 2024", "", ""}},
      {"C:\\boot.ini", {"C:\\boot.ini", "", "C:\\"}},
      // A folder takes no arguments: the whole text goes to the shell.
      {"C:\\Tools -x", {"C:\\Tools -x", "", ""}},
      // An address, or a path that does not exist: whole.
      {"http://example.com/a b?q=1 2", {"http://example.com/a b?q=1 2", "", ""}},
      {"mailto:someone@example.com", {"mailto:someone@example.com", "", ""}},
      {"C:\\Nowhere\\app.exe -x", {"C:\\Nowhere\\app.exe -x", "", ""}},
      {"", {"", "", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitTargetText(c.target, disk), c.split) << c.target;
  }
  // An address is never looked for on the disk.
  disk.asked = 0;
  SplitTargetText("https://example.com/very long/path with blanks", disk);
  EXPECT_EQ(disk.asked, 0);
}

}  // namespace
}  // namespace tavik
