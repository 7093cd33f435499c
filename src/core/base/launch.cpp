#include "base/launch.h"

namespace tavik {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// "http://...", "mailto:...": a scheme of two letters or more before the colon (one letter is a
// drive).
bool IsAddress(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;
  for (char c : text.substr(0, colon)) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// The folder a program starts in: its own ("C:\Tools\app.exe" gives "C:\Tools", a file in a
// drive's root gives "C:\").
std::string FolderOf(std::string_view file) {
  const std::size_t slash = file.find_last_of("\\/");
  if (slash == std::string_view::npos) return {};
  if (slash == 2 && file[1] == ':') return std::string(file.substr(0, 3));
  return std::string(file.substr(0, slash));
}

SplitTarget Program(std::string_view file, std::string_view parameters, FileSystem& files) {
  SplitTarget split{std::string(file), std::string(Trimmed(parameters)), {}};
  if (files.IsFile(split.file)) split.folder = FolderOf(split.file);
  return split;
}

}  // namespace

SplitTarget SplitTargetText(std::string_view target, FileSystem& files) {
  const std::string_view text = Trimmed(target);
  if (text.starts_with('"')) {
    const std::size_t close = text.find('"', 1);
    if (close == std::string_view::npos) return Program(text.substr(1), {}, files);
    return Program(text.substr(1, close - 1), text.substr(close + 1), files);
  }
  if (IsAddress(text)) return {std::string(text), {}, {}};
  if (files.Exists(std::string(text))) return Program(text, {}, files);
  // The longest leading part before a blank that is a file is the program.
  for (std::size_t blank = text.find_last_of(kBlanks); blank != std::string_view::npos && blank > 0;
       blank = text.find_last_of(kBlanks, blank - 1)) {
    const std::string_view program = Trimmed(text.substr(0, blank));
    if (!program.empty() && files.IsFile(std::string(program))) {
      return Program(program, text.substr(blank + 1), files);
    }
  }
  return {std::string(text), {}, {}};
}

}  // namespace tavik
