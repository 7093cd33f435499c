// The backup that "导出设置…" writes and "导入设置…" reads: the three lists and the settings file
// in one text file that the user takes to another computer. UTF-8 with a byte-order mark, CR LF
// line ends, in sections:
//
//   ; comment lines start with a semicolon
//   [TavikHotkeyBackup]
//   Format=1
//   [Hotkeys]                 the hotkey list, then [Favourites] and [Reminders] the same way
//   Rows=2
//   Row=Ctrl+F1<tab>隐藏所有窗口   one line a row, its cells separated by tabs
//   Row=...
//   [Settings]                the settings file's text, one line of it a line here
//   Lines=12
//   Line=[Options]
//   ...
//
// In a cell or a line a backslash, a tab, CR, LF and the other control characters are written as
// "\\", "\t", "\r", "\n" and "\xHH", so that any text comes back as it was. The counts tell a
// file cut short from a whole one.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/text.h"
#include "ports/time.h"

namespace tavik {

using BackupRows = std::vector<std::vector<std::string>>;

struct Backup {
  // The rows of the hotkey, favourites and reminder lists, each a row's cells.
  std::array<BackupRows, 3> lists;
  std::string settings;  // the settings file's text

  friend bool operator==(const Backup&, const Backup&) = default;
};

// The cells a row of each list has: hotkeys, favourites, reminders.
inline constexpr std::array<std::size_t, 3> kBackupColumns = {2, 2, 5};

std::string FormatBackup(const Backup& backup);

// The backup that `bytes` hold. A file that Notepad saved again in another encoding (GBK, UTF-16)
// is read too. nullopt, with `error` saying why, for bytes that are no such backup or one that
// was damaged.
std::optional<Backup> ParseBackup(std::string_view bytes, const TextCodec& codec,
                                  std::string& error);

// The first cell of the backup's lists that a list file can't hold (one with a line break or a
// NUL in it), named as the user finds it ("收藏第 3 项…"). Empty when there is none.
std::string UnstorableCell(const Backup& backup);

// What a backup holds, as the user reads it: "热键 12 个，收藏 30 个，提醒 4 个".
std::string BackupSummary(const Backup& backup);

// The name the save dialog offers: "Tavik快键工具箱设置 2026-12-16.txt".
std::string BackupFileName(const LocalTime& today);

// Where an import keeps a file it replaces: "...\data\Fav.txt" gives
// "...\data\Fav.before-import.txt".
std::string BeforeImportFile(const std::string& path);

}  // namespace tavik
