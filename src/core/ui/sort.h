// The column sort shared by the hotkey, favourites and reminder lists.
//
// Texts are ordered by their GBK bytes, the order they had as 8-bit texts on Simplified Chinese
// Windows: byte by byte, the letters a to z counted as A to Z, every other byte (both bytes of a
// GBK character among them) by its unsigned value, and a text that is the start of another
// first. Rows only ever sort ascending.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/report_list.h"
#include "ports/text.h"

namespace tavik {

// The bytes a text sorts by: its GBK form with the single-byte letters a to z made upper case.
// A character that has no GBK form keeps its UTF-8 bytes, so that every text has one key.
std::string SortKey(std::string_view utf8, const TextCodec& codec);

// Below zero when `a` sorts before `b`, zero when they sort as equal.
int CompareSortText(std::string_view a, std::string_view b, const TextCodec& codec);

// Sorts the rows ascending by the text of `column` (0 is the caption). Each row moves whole,
// with its check box and its hotkey slot, so registrations follow their entries. Rows that
// sort as equal keep their order. A column the list does not have leaves it unchanged.
void SortColumn(ReportList& list, std::size_t column, const TextCodec& codec);

}  // namespace tavik
