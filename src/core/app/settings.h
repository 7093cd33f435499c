// The settings file: what the user sets beside the three lists, kept in the data folder so that
// it outlasts the run. UTF-8 text with a byte-order mark, CR LF line ends, INI sections of
// "key=value" lines; a list is a section of "Entry=" lines, so that any text, a leading "[" or
// ";" too, can be an entry.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/options.h"
#include "reminders/kept_reminders.h"

namespace tavik {

inline constexpr char kSettingsFileName[] = "Settings.ini";

struct Settings {
  Options options;
  // The texts of the hotkey fields HideAllHotKey, HideActiveHotKey, HideTitleHotKey,
  // HideClassHotKey and MyHotKey.
  std::array<std::string, 5> hotkey_fields;
  std::vector<std::string> titles;   // the hide-keys page's title list
  std::vector<std::string> classes;  // and its class list
  // "失效/生效" has withdrawn all hotkeys.
  bool hotkeys_disabled = false;
  // The hotkey entries whose check box is off, as (hotkey text, target); an entry is known by
  // its texts, so that sorting, deleting and editing the list by hand keep every box with its
  // entry. An entry listed twice stands for two such entries.
  std::vector<std::pair<std::string, std::string>> unticked;
  // When the program last ran, and the reminders put off with "稍后提醒" (section "Reminders").
  KeptReminders reminders;

  friend bool operator==(const Settings&, const Settings&) = default;
};

// The file's bytes.
std::string FormatSettings(const Settings& settings);

// Reads the file's bytes into `settings`: a value the file gives replaces the one `settings`
// holds, a value it lacks or can't be read stays, a list section it holds replaces the whole
// list (an empty section empties it). False, with `settings` unchanged, for bytes that are no
// settings text at all (not UTF-8, or a NUL byte).
bool ParseSettings(std::string_view bytes, Settings& settings);

}  // namespace tavik
