#include "base/list_file.h"

#include <algorithm>
#include <iterator>

#include "base/utf8.h"

namespace tavik {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsAsciiLetterOrDigit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// The alphabet whose letters hold `c`, counted from 1; 0 for any other character. Only
// characters below U+0800 are asked for.
int AlphabetOf(char32_t c) {
  struct Letters {
    char32_t first, last;
    int alphabet;
  };
  static constexpr Letters kLetters[] = {
      {0xC0, 0xD6, 1},   {0xD8, 0xF6, 1},   {0xF8, 0x24F, 1},  // Latin, without × and ÷
      {0x386, 0x386, 2}, {0x388, 0x3FF, 2},                    // Greek
      {0x400, 0x481, 3}, {0x48A, 0x52F, 3},                    // Cyrillic
      {0x531, 0x556, 4}, {0x561, 0x587, 4},                    // Armenian
      {0x5D0, 0x5EA, 5},                                       // Hebrew
      {0x620, 0x64A, 6}, {0x671, 0x6D3, 6},                    // Arabic
  };
  for (const Letters& letters : kLetters) {
    if (c >= letters.first && c <= letters.last) return letters.alphabet;
  }
  return 0;
}

std::u32string DecodeUtf8(std::string_view bytes) {
  std::u32string chars;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::optional<char32_t> c = NextUtf8(bytes, i);
    if (!c) return {};
    chars.push_back(*c);
  }
  return chars;
}

// UTF-16 after its byte-order mark, as UTF-8; nullopt for an odd length, a lone surrogate or a
// NUL.
std::optional<std::string> DecodeUtf16(std::string_view bytes, bool big_endian) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return big_endian ? (first << 8 | second) : (second << 8 | first);
  };
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c == 0 || (c >= 0xDC00 && c <= 0xDFFF)) return std::nullopt;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 3 >= bytes.size()) return std::nullopt;
      const char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    AppendUtf8(text, c);
  }
  return text;
}

}  // namespace

std::string FileErrorText(const FileError& failure, const std::string& file) {
  static constexpr const char* kWhat[] = {"无法打开文件", "无法读取文件", "无法创建文件",
                                          "无法写入文件", "无法替换文件"};
  return std::string(kWhat[static_cast<int>(failure.step)]) + "“" + file + "”。" + failure.reason;
}

std::vector<std::string> SplitListLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.emplace_back(text.substr(start, i - start));
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

bool LikelierUtf8(std::string_view bytes) {
  const std::u32string chars = DecodeUtf8(bytes);
  if (std::any_of(chars.begin(), chars.end(), [](char32_t c) { return c >= 0x800; })) return true;
  bool beyond_ascii = false;
  for (std::size_t i = 0; i < chars.size();) {
    if (chars[i] < 0x80) {
      ++i;
      continue;
    }
    beyond_ascii = true;
    std::size_t end = i;
    while (end < chars.size() && chars[end] >= 0x80) ++end;
    if (end - i == 1) {
      const char32_t c = chars[i];
      const bool beside_ascii = (i > 0 && IsAsciiLetterOrDigit(chars[i - 1])) ||
                                (end < chars.size() && IsAsciiLetterOrDigit(chars[end]));
      if (c < 0xA0 || c > 0x24F || !beside_ascii) return false;
    } else {
      const int alphabet = AlphabetOf(chars[i]);
      if (alphabet == 0 || !std::all_of(chars.begin() + static_cast<std::ptrdiff_t>(i),
                                        chars.begin() + static_cast<std::ptrdiff_t>(end),
                                        [&](char32_t c) { return AlphabetOf(c) == alphabet; })) {
        return false;
      }
    }
    i = end;
  }
  return beyond_ascii;
}

std::optional<ListFileText> DecodeListFile(std::string_view bytes, const TextCodec& codec) {
  if (bytes.starts_with(kUtf8Bom)) {
    bytes.remove_prefix(kUtf8Bom.size());
    if (bytes.find('\0') != std::string_view::npos || !IsValidUtf8(bytes)) return std::nullopt;
    return ListFileText{SplitListLines(bytes), true};
  }
  if (bytes.starts_with(kUtf16LeBom) || bytes.starts_with(kUtf16BeBom)) {
    const std::optional<std::string> text =
        DecodeUtf16(bytes.substr(2), bytes.starts_with(kUtf16BeBom));
    if (!text) return std::nullopt;
    return ListFileText{SplitListLines(*text), true};
  }
  if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
  std::vector<std::string> lines = SplitListLines(bytes);
  if (IsAscii(bytes)) return ListFileText{std::move(lines), false};
  const bool utf8 = IsValidUtf8(bytes);
  if (utf8 && LikelierUtf8(bytes)) return ListFileText{std::move(lines), true};
  // GBK leaves ASCII as it is, and its second bytes are never CR or LF: the lines are decoded
  // one by one.
  std::vector<std::string> gbk_lines = lines;
  bool gbk = true;
  for (std::string& line : gbk_lines) {
    if (IsAscii(line)) continue;
    std::string decoded;
    gbk = codec.FromGbk(line, decoded) && gbk;
    line = std::move(decoded);
  }
  if (gbk) return ListFileText{std::move(gbk_lines), false};
  if (utf8) return ListFileText{std::move(lines), true};
  return std::nullopt;
}

std::string ListFileBytes(const ReportList& list, const TextCodec& codec, bool unicode) {
  // One line per cell, row after row.
  std::string text;
  for (const ListRow& row : list.rows) {
    for (std::size_t c = 0; c < list.columns; ++c) {
      if (c < row.cells.size()) text += row.cells[c];
      text += "\r\n";
    }
  }
  // GBK unless a character has no GBK form, or the GBK bytes would read as UTF-8: such a list is
  // written as UTF-8 with the byte-order mark, so that it reads back as it was.
  std::string gbk;
  if (!unicode && codec.ToGbk(text, gbk) && !LikelierUtf8(gbk)) {
    return gbk;
  }
  return std::string(kUtf8Bom) + text;
}

LoadedList LoadListView(FileSystem& files, const std::string& file, ReportList& list,
                        const TextCodec& codec) {
  LoadedList loaded;
  if (const auto failure = files.Read(file, loaded.bytes)) {
    if (failure->missing) return {ListFound::kMissing, false, {}, {}};
    list.rows.clear();
    return {ListFound::kUnreadable, false, FileErrorText(*failure, file), {}};
  }
  if (!ListFromBytes(loaded.bytes, list, codec, loaded.unicode)) {
    list.rows.clear();
    return {ListFound::kUnreadable,
            false,
            "无法读取文件“" + file + "”：它含有 NUL 字节，或者既不是 UTF-8 也不是 GBK 文本。",
            {}};
  }
  return loaded;
}

bool ListFromBytes(std::string_view bytes, ReportList& list, const TextCodec& codec,
                   bool& unicode) {
  std::optional<ListFileText> text = DecodeListFile(bytes, codec);
  if (!text) return false;
  unicode = text->unicode;
  list.rows.clear();
  std::vector<std::string>& lines = text->lines;
  const std::size_t columns = list.columns;
  if (columns == 0) return true;
  list.rows.reserve((lines.size() + columns - 1) / columns);
  for (std::size_t first = 0; first < lines.size(); first += columns) {
    const auto begin = lines.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = lines.begin() + static_cast<std::ptrdiff_t>(std::min(first + columns, lines.size()));
    // A short last group whose lines are all empty holds nothing: a stray blank line at the end.
    if (end - begin < static_cast<std::ptrdiff_t>(columns) &&
        std::all_of(begin, end, [](const std::string& line) { return line.empty(); })) {
      break;
    }
    list.AddRow(std::vector<std::string>(std::make_move_iterator(begin),
                                         std::make_move_iterator(end)));
  }
  return true;
}

bool SaveListView(FileSystem& files, const std::string& file, const ReportList& list,
                  const TextCodec& codec, bool unicode, std::string& error) {
  if (const auto failure = files.Replace(file, ListFileBytes(list, codec, unicode))) {
    error = FileErrorText(*failure, file);
    return false;
  }
  return true;
}

}  // namespace tavik
