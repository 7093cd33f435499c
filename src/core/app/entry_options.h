// The hotkey entries' "属性" choices in the settings file: a section of "Entry=" lines, each the
// entry's hotkey text, its target and the choices that differ from the defaults, separated by
// tabs ("Entry=Ctrl+N<tab>记事本<tab>switch maximised admin"). An entry is known by its texts, as
// its check box is, so that the choices follow it through sorts and edits of the list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/launch.h"

namespace tavik {

inline constexpr char kEntryOptionsSection[] = "EntryOptions";

struct EntryChoice {
  std::string keys;    // the entry's hotkey text
  std::string target;  // and its target
  LaunchOptions options;
  friend bool operator==(const EntryChoice&, const EntryChoice&) = default;
};

// The section, its header first, with CR LF line ends.
std::string FormatEntryOptions(const std::vector<EntryChoice>& choices);

// The value of one "Entry=" line of the section; nullopt for one that names no entry or is not
// in the form FormatEntryOptions writes (a word it does not know, another order): the settings
// keep such a line as it was.
std::optional<EntryChoice> ParseEntryChoice(std::string_view value);

}  // namespace tavik
