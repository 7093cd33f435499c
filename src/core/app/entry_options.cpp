#include "app/entry_options.h"

#include <utility>

namespace tavik {
namespace {

constexpr std::string_view kSwitch = "switch";
constexpr std::string_view kAdmin = "admin";
constexpr std::pair<WindowShow, std::string_view> kShows[] = {
    {WindowShow::kMinimised, "minimised"}, {WindowShow::kMaximised, "maximised"}};

// The value of the choice's "Entry=" line.
std::string EntryValue(const EntryChoice& choice) {
  std::string words;
  const auto word = [&](std::string_view w) {
    if (!words.empty()) words += ' ';
    words += w;
  };
  if (choice.options.switch_to) word(kSwitch);
  for (const auto& [show, name] : kShows) {
    if (choice.options.show == show) word(name);
  }
  if (choice.options.as_admin) word(kAdmin);
  return choice.keys + '\t' + choice.target + '\t' + words;
}

}  // namespace

std::string FormatEntryOptions(const std::vector<EntryChoice>& choices) {
  std::string text = std::string("[").append(kEntryOptionsSection).append("]\r\n");
  for (const EntryChoice& choice : choices) {
    text.append("Entry=").append(EntryValue(choice)).append("\r\n");
  }
  return text;
}

std::optional<EntryChoice> ParseEntryChoice(std::string_view value) {
  const std::size_t first = value.find('\t');
  const std::size_t last = value.rfind('\t');
  if (first == std::string_view::npos || first == last) return std::nullopt;
  EntryChoice choice{std::string(value.substr(0, first)),
                     std::string(value.substr(first + 1, last - first - 1)),
                     {}};
  std::string_view words = value.substr(last + 1);
  while (!words.empty()) {
    const std::size_t blank = words.find(' ');
    const std::string_view word = words.substr(0, blank);
    words.remove_prefix(blank == std::string_view::npos ? words.size() : blank + 1);
    if (word == kSwitch) choice.options.switch_to = true;
    if (word == kAdmin) choice.options.as_admin = true;
    for (const auto& [show, name] : kShows) {
      if (word == name) choice.options.show = show;
    }
  }
  // Read only in the form it is written: a line with a word of another version, or written by
  // hand in another order, is kept as it stands and not taken for a second line of the entry.
  if (EntryValue(choice) != value) return std::nullopt;
  return choice;
}

}  // namespace tavik
