/*
 * Converts the record of hidden windows to text and back, and judges whether two boot stamps mean
 * the same run of Windows. Formatting writes the layout that parsing expects, so the two must
 * change together. A bad format or boot line voids the whole journal, while a bad window line
 * costs only itself.
 */
#include "hiding/hidden_journal.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

namespace tavik {
namespace {

constexpr std::string_view kFormatLine = "TavikHotkey hidden windows 2";
constexpr std::int64_t kBootTolerance = 120;  // seconds

// Splits a line at its tabs.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    // With no tab left, tab is npos and substr takes the whole rest, so an empty line still yields
    // one empty field.
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

template <typename Number>
bool ReadNumber(std::string_view text, Number& number) {
  // from_chars stops at the first character that doesn't fit, so 12x would parse as 12; the end
  // test refuses it.
  const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && rest == text.data() + text.size();
}

}  // namespace

bool SameBoot(const BootStamp& a, const BootStamp& b) {
  // The logon must match exactly; starts of 1000 and 1120 agree, 1000 and 1121 do not.
  return a.logon == b.logon && std::llabs(a.started - b.started) <= kBootTolerance;
}

std::string FormatHiddenJournal(const HiddenJournal& journal) {
  std::string text(kFormatLine);
  text += "\r\nboot\t" + journal.boot.logon + '\t' + std::to_string(journal.boot.started) + "\r\n";
  for (const HiddenWindow& window : journal.windows) {
    text += std::to_string(window.handle) + '\t' + window.owner + '\t' + window.class_name + "\r\n";
  }
  return text;
}

std::optional<HiddenJournal> ParseHiddenJournal(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
  }
  if (lines.size() < 2 || lines[0] != kFormatLine) return std::nullopt;
  const std::vector<std::string_view> boot = Fields(lines[1]);
  HiddenJournal journal;
  if (boot.size() != 3 || boot[0] != "boot" || !ReadNumber(boot[2], journal.boot.started)) {
    return std::nullopt;
  }
  journal.boot.logon = boot[1];
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::vector<std::string_view> fields = Fields(lines[i]);
    WindowHandle handle = 0;
    // More than three fields are let through, since extra tabs belong to the class name.
    if (fields.size() < 3 || !ReadNumber(fields[0], handle) || handle == 0) continue;
    // A class name never holds a tab, but should one come, it stays whole.
    const std::string_view class_name = lines[i].substr(fields[0].size() + fields[1].size() + 2);
    journal.windows.push_back({handle, std::string(fields[1]), std::string(class_name)});
  }
  return journal;
}

}  // namespace tavik
