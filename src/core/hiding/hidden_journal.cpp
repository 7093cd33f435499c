#include "hiding/hidden_journal.h"

#include <charconv>
#include <system_error>

namespace tavik {

std::string FormatHiddenJournal(const std::vector<HiddenWindow>& windows) {
  std::string text;
  for (const HiddenWindow& window : windows) {
    text += std::to_string(window.handle);
    text += '\t';
    text += window.class_name;
    text += "\r\n";
  }
  return text;
}

std::vector<HiddenWindow> ParseHiddenJournal(std::string_view text) {
  std::vector<HiddenWindow> windows;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);

    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) continue;
    WindowHandle handle = 0;
    const auto [rest, error] = std::from_chars(line.data(), line.data() + tab, handle);
    if (error != std::errc() || rest != line.data() + tab || handle == 0) continue;
    windows.push_back({handle, std::string(line.substr(tab + 1))});
  }
  return windows;
}

bool WriteHiddenJournal(FileSystem& files, const std::string& file,
                        const std::vector<HiddenWindow>& windows) {
  return !files.Replace(file, FormatHiddenJournal(windows));
}

std::vector<HiddenWindow> ReadHiddenJournal(FileSystem& files, const std::string& file) {
  std::string text;
  if (files.Read(file, text)) return {};
  return ParseHiddenJournal(text);
}

}  // namespace tavik
