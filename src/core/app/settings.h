// The settings file: what the user sets beside the three lists, kept in the data folder so that
// it outlasts the run. UTF-8 text with a byte-order mark, CR LF line ends, INI sections of
// "key=value" lines; a list is a section of "Entry=" lines, so that any text, a leading "[" or
// ";" too, can be an entry. It is read in every encoding a list file is read in (a file edited
// in Notepad and saved as "ANSI" too), and what the program does not know of it is written back
// as it was.
//
// A new key: a member of Settings, its line in FormatSettings and its reading in ParseLines
// (settings.cpp); a new section likewise, its heading written in FormatSettings. Whatever the
// program writes in the form it reads is known; every other line of the file is kept.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/settings_lines.h"
#include "base/options.h"
#include "base/screen_rect.h"
#include "ports/locale.h"
#include "ports/text.h"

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
  // Where the user left the main window: its top left corner on the virtual screen. None until
  // the user first moves it.
  std::optional<ScreenPoint> window_place;
  // The formats the reminder list's file was written in, when known (reminder_formats_section.h).
  std::optional<LocaleFormats> reminder_formats;
  // The lines of the file that the program did not understand, written back as they were.
  KeptLines kept;

  friend bool operator==(const Settings&, const Settings&) = default;
};

// The file's bytes: UTF-8 with the byte-order mark.
std::string FormatSettings(const Settings& settings);

// Reads a settings text in UTF-8 (with or without the byte-order mark) into `settings`: a value
// the text gives replaces the one `settings` holds, a value it lacks or can't be read stays, a
// list section it holds replaces the whole list (an empty section empties it); the lines it does
// not understand replace `settings.kept`. False, with `settings` unchanged, for a text that is
// not UTF-8 or holds a NUL byte.
bool ParseSettings(std::string_view text, Settings& settings);

// The same for the lines of a text.
void ParseSettingsLines(const std::vector<std::string>& lines, Settings& settings);

// The lines of the file's bytes, in whichever encoding a list file may have (GBK, UTF-8 with or
// without its mark, UTF-16 with its mark); nullopt for bytes that are no text.
std::optional<std::vector<std::string>> SettingsFileLines(std::string_view bytes,
                                                          const TextCodec& codec);

}  // namespace tavik
