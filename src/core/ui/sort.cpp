#include "ui/sort.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace tavik {
namespace {

// Upper-cases the single-byte letters of GBK text; the bytes of two-byte characters, whose
// second byte may fall on a letter's code, stay as they are.
void FoldLetters(std::string& gbk) {
  for (std::size_t i = 0; i < gbk.size(); ++i) {
    const auto byte = static_cast<unsigned char>(gbk[i]);
    if (byte >= 0x81 && byte <= 0xFE && i + 1 < gbk.size()) {
      ++i;  // lead byte: skip its trail byte
    } else if (byte >= 'a' && byte <= 'z') {
      gbk[i] = static_cast<char>(byte - 'a' + 'A');
    }
  }
}

// Length of the UTF-8 character that starts with `lead` (1 for a stray byte).
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

}  // namespace

std::string SortKey(std::string_view utf8, const TextCodec& codec) {
  std::string key;
  if (!codec.ToGbk(utf8, key)) {
    // Character by character: what GBK holds sorts by GBK, the rest by its UTF-8 bytes.
    key.clear();
    std::string part;
    for (std::size_t i = 0; i < utf8.size();) {
      const std::size_t length =
          std::min(Utf8Length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
      const std::string_view character = utf8.substr(i, length);
      part.clear();
      key += codec.ToGbk(character, part) ? part : std::string(character);
      i += length;
    }
  }
  FoldLetters(key);
  return key;
}

int CompareSortText(std::string_view a, std::string_view b, const TextCodec& codec) {
  // std::string compares its chars as unsigned bytes, the shorter text first on a common start.
  return SortKey(a, codec).compare(SortKey(b, codec));
}

void SortColumn(ReportList& list, std::size_t column, const TextCodec& codec) {
  if (column >= list.columns) return;
  const std::size_t count = list.rows.size();
  std::vector<std::string> keys;
  keys.reserve(count);
  for (const ListRow& row : list.rows) {
    keys.push_back(column < row.cells.size() ? SortKey(row.cells[column], codec) : std::string());
  }
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t x, std::size_t y) { return keys[x] < keys[y]; });
  std::vector<ListRow> sorted;
  sorted.reserve(count);
  for (std::size_t index : order) sorted.push_back(std::move(list.rows[index]));
  list.rows = std::move(sorted);
  list.Changed();
}

}  // namespace tavik
