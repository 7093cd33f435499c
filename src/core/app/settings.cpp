#include "app/settings.h"

#include <charconv>
#include <optional>

#include "app/reminder_formats_section.h"
#include "base/list_file.h"
#include "base/utf8.h"

namespace tavik {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

constexpr std::pair<const char*, bool Options::*> kOptionKeys[] = {
    {"AutoRun", &Options::AutoRunCheckBox}, {"TrayHide", &Options::TrayHideCheckBox},
    {"AppHide", &Options::AppHideCheckBox}, {"Prog", &Options::ProgCheckBox},
    {"ShellTray", &Options::ShellTrayCheckBox}, {"Clock", &Options::ClockCheckBox},
};
constexpr std::array<const char*, 5> kFieldKeys = {"HideAll", "HideActive", "HideTitle",
                                                   "HideClass", "MyHotKey"};

void Line(std::string& text, std::string_view line) {
  text += line;
  text += "\r\n";
}

void Value(std::string& text, std::string_view key, std::string_view value) {
  text += key;
  text += '=';
  Line(text, value);
}

std::optional<bool> Flag(std::string_view value) {
  if (value == "1") return true;
  if (value == "0") return false;
  return std::nullopt;
}

// A whole number as the program writes it (no sign but "-", no leading zero): a value read is
// written back in the form it was read.
std::optional<int> Number(std::string_view value) {
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  if (std::to_string(number) != value) return std::nullopt;
  return number;
}

// The section "[Window]": the main window's place, when one is kept.
void FormatWindowPlace(std::string& text, const std::optional<ScreenPoint>& place) {
  if (!place) return;
  Line(text, "[Window]");
  Value(text, "Left", std::to_string(place->x));
  Value(text, "Top", std::to_string(place->y));
}

// The lines of the section "[Window]"; the place counts only once both of its numbers are read.
struct WindowPlaceLines {
  std::optional<int> left;
  std::optional<int> top;

  void Read(std::string_view key, std::string_view value) {
    // A value that can't be read leaves the one read before.
    const std::optional<int> number = Number(value);
    if (!number) return;
    if (key == "Left") left = number;
    if (key == "Top") top = number;
  }
  void ApplyTo(std::optional<ScreenPoint>& place) const {
    if (left && top) place = ScreenPoint{*left, *top};
  }
};

// The lines the program writes for what it knows.
std::string FormatKnown(const Settings& settings) {
  std::string text;
  Line(text, "; Tavik快键工具箱 的设置");
  Line(text, "[Options]");
  for (const auto& [key, option] : kOptionKeys) {
    Value(text, key, settings.options.*option ? "1" : "0");
  }
  Line(text, "[HotkeyFields]");
  for (std::size_t i = 0; i < kFieldKeys.size(); ++i) {
    Value(text, kFieldKeys[i], settings.hotkey_fields[i]);
  }
  Line(text, "[Hotkeys]");
  Value(text, "Disabled", settings.hotkeys_disabled ? "1" : "0");
  for (const auto& [keys, target] : settings.unticked) Value(text, "Unticked", keys + '\t' + target);
  Line(text, "[Titles]");
  for (const std::string& title : settings.titles) Value(text, "Entry", title);
  Line(text, "[Classes]");
  for (const std::string& class_name : settings.classes) Value(text, "Entry", class_name);
  FormatWindowPlace(text, settings.window_place);
  FormatReminderFormats(text, settings.reminder_formats);
  return text;
}

}  // namespace

std::string FormatSettings(const Settings& settings) {
  std::string text(kBom);
  for (const std::string& line :
       WithKeptLines(SplitListLines(FormatKnown(settings)), settings.kept)) {
    Line(text, line);
  }
  return text;
}

bool ParseSettings(std::string_view text, Settings& settings) {
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  if (text.find('\0') != std::string_view::npos || !IsValidUtf8(text)) return false;
  ParseSettingsLines(SplitListLines(text), settings);
  return true;
}

std::optional<std::vector<std::string>> SettingsFileLines(std::string_view bytes,
                                                          const TextCodec& codec) {
  std::optional<ListFileText> text = DecodeListFile(bytes, codec);
  if (!text) return std::nullopt;
  return std::move(text->lines);
}

void ParseSettingsLines(const std::vector<std::string>& lines, Settings& settings) {
  Settings read = settings;
  WindowPlaceLines window_place;
  std::optional<LocaleFormats> reminder_formats;  // while its section is read
  std::string_view section;
  // A list section replaces its list from its first line on: an empty one empties it. The
  // unticked entries are the list of the section "Hotkeys".
  const auto list_of = [&](std::string_view name) -> std::vector<std::string>* {
    if (name == "Titles") return &read.titles;
    if (name == "Classes") return &read.classes;
    return nullptr;
  };
  for (const std::string_view line : lines) {
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      if (std::vector<std::string>* list = list_of(section)) list->clear();
      if (section == "Hotkeys") read.unticked.clear();
      if (section == kReminderFormatsSection) reminder_formats.emplace();
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);

    if (section == "Options") {
      for (const auto& [name, option] : kOptionKeys) {
        if (key == name) read.options.*option = Flag(value).value_or(read.options.*option);
      }
    } else if (section == "HotkeyFields") {
      for (std::size_t i = 0; i < kFieldKeys.size(); ++i) {
        if (key == kFieldKeys[i]) read.hotkey_fields[i] = std::string(value);
      }
    } else if (section == "Hotkeys") {
      if (key == "Disabled") read.hotkeys_disabled = Flag(value).value_or(read.hotkeys_disabled);
      if (key == "Unticked") {
        const std::size_t tab = value.find('\t');
        if (tab != std::string_view::npos) {
          read.unticked.emplace_back(value.substr(0, tab), value.substr(tab + 1));
        }
      }
    } else if (section == "Window") {
      window_place.Read(key, value);
    } else if (std::vector<std::string>* list = list_of(section); list != nullptr && key == "Entry") {
      list->emplace_back(value);
    } else if (section == kReminderFormatsSection && reminder_formats) {
      ParseReminderFormatsLine(key, value, *reminder_formats);
    }
  }
  window_place.ApplyTo(read.window_place);
  if (reminder_formats && ReminderFormatsUsable(*reminder_formats)) {
    read.reminder_formats = std::move(reminder_formats);
  }
  // What the program would write for what it read holds every line it understood.
  read.kept = LinesNotIn(lines, SplitListLines(FormatKnown(read)));
  settings = std::move(read);
}

}  // namespace tavik
