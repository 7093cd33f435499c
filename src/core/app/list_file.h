// The list file: one line per cell, row after row, CR LF line ends. Stored in GBK, or in UTF-8
// with a byte-order mark when a text has a character that GBK lacks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/report_list.h"
#include "ports/files.h"
#include "ports/text.h"

namespace tavik {

// Splits text into lines. A line ends at CR LF, CR or LF; text after the last line end is one
// more line; a NUL ends the text.
std::vector<std::string> SplitListLines(std::string_view text);

// The lines of a list file's bytes, as UTF-8. The bytes are split into lines first (GBK's
// second bytes are never CR or LF), then each line is decoded: as UTF-8 after a byte-order mark
// or when the whole file is UTF-8 with at least one character beyond ASCII (as editors write
// it), as GBK otherwise.
std::vector<std::string> DecodeListLines(std::string_view bytes, const TextCodec& codec);

// The bytes of a list file holding these lines.
std::string EncodeListLines(const std::vector<std::string>& lines, const TextCodec& codec);

// Empties `list`, then reads the file into it, one row per complete group of lines. On failure
// the list stays empty and `error` holds the message for the error box.
[[nodiscard]] bool LoadListView(FileSystem& files, const std::string& file, ReportList& list,
                                const TextCodec& codec, std::string& error);

// Writes the list into the file, which is replaced only once the new text is complete: a failed
// save leaves the old file whole. The error names the list file, not the temporary one.
[[nodiscard]] bool SaveListView(FileSystem& files, const std::string& file, const ReportList& list,
                                const TextCodec& codec, std::string& error);

}  // namespace tavik
