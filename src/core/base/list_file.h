// The list file: one line per cell, row after row, CR LF line ends. Stored in GBK, or in UTF-8
// with a byte-order mark when a text has a character that GBK lacks or the file was Unicode when
// it was read. Any text file that Windows' own tools write is read: GBK, UTF-8 with or without a
// byte-order mark, UTF-16 in either byte order with one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/report_list.h"
#include "ports/files.h"
#include "ports/text.h"

namespace tavik {

// Splits text into lines. A line ends at CR LF, CR or LF; text after the last line end is one
// more line.
std::vector<std::string> SplitListLines(std::string_view text);

// Whether valid UTF-8 bytes without a byte-order mark are likelier UTF-8 text than GBK text whose
// bytes happen to form UTF-8 (as those of "图片", CD BC C6 AC, do). A character of three or more
// bytes is UTF-8: Chinese in UTF-8 is all such characters, and GBK seldom forms them. Otherwise
// every character is one of U+0080-U+07FF, each of which GBK would read as a Chinese one; UTF-8
// is then likelier only where every run of them reads as text of an alphabet: a lone Latin
// letter or sign next to an ASCII letter or digit ("José", "25°C"), or a run of letters of one
// alphabet ("Straße" has one, "Привет" a run). GBK words give runs of characters from several
// blocks ("图片" reads as "ͼƬ": Greek, then Latin). False for ASCII and for bytes that are no
// UTF-8.
bool LikelierUtf8(std::string_view bytes);

struct ListFileText {
  std::vector<std::string> lines;  // UTF-8
  bool unicode = false;            // the file was UTF-8 or UTF-16: kept in UTF-8 when written
};

// The lines of a list file's bytes, or nullopt when they are no text the program can read: a
// NUL byte outside UTF-16, bytes that are neither UTF-8 nor GBK, UTF-16 that is cut or holds a
// lone surrogate or a NUL.
std::optional<ListFileText> DecodeListFile(std::string_view bytes, const TextCodec& codec);

// The bytes of a list file holding the list: GBK, unless a cell has a character that GBK lacks
// or `unicode` is set; UTF-8 with the byte-order mark then.
std::string ListFileBytes(const ReportList& list, const TextCodec& codec, bool unicode);

enum class ListFound {
  kLoaded,      // read into the list
  kMissing,     // there is no such file
  kUnreadable,  // it exists but could not be read, or holds no text the program reads
};

struct LoadedList {
  ListFound found = ListFound::kLoaded;
  bool unicode = false;  // see ListFileText
  std::string error;     // kUnreadable: the message for the error box
  std::string bytes;     // kLoaded: the file's bytes
};

// Reads the file into `list`, emptied first, one row per group of lines. A last group that is
// short of lines is a row too, its missing cells empty, unless all its lines are empty. A list
// whose file is missing keeps its rows.
LoadedList LoadListView(FileSystem& files, const std::string& file, ReportList& list,
                        const TextCodec& codec);

// The same for a list file's bytes; `unicode` as in ListFileText. False, with the list
// untouched, for bytes that are no text the program reads.
bool ListFromBytes(std::string_view bytes, ReportList& list, const TextCodec& codec, bool& unicode);

// Writes the list into the file, which is replaced only once the new text is complete: a failed
// save leaves the old file whole. The error names the list file, not the temporary one.
[[nodiscard]] bool SaveListView(FileSystem& files, const std::string& file, const ReportList& list,
                                const TextCodec& codec, bool unicode, std::string& error);

// The error box's text for a file that could not be read or written.
std::string FileErrorText(const FileError& failure, const std::string& file);

}  // namespace tavik
