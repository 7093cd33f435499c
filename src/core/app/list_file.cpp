#include "app/list_file.h"

#include <algorithm>
#include <iterator>

namespace tavik {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The error box's text: what failed on which file, and why.
std::string FileErrorText(const FileError& failure, const std::string& file) {
  static constexpr const char* kWhat[] = {"无法打开文件", "无法读取文件", "无法创建文件",
                                          "无法写入文件", "无法替换文件"};
  return std::string(kWhat[static_cast<int>(failure.step)]) + "“" + file + "”。" + failure.reason;
}

// True when the bytes are well-formed UTF-8 and hold at least one character beyond ASCII.
bool IsUtf8BeyondAscii(std::string_view bytes) {
  struct Form {
    unsigned char first, last;  // range of the lead byte
    std::size_t length;
    unsigned minimum;  // the smallest code point of that length (no overlong forms)
  };
  static constexpr Form kForms[] = {
      {0xC2, 0xDF, 2, 0x80}, {0xE0, 0xEF, 3, 0x800}, {0xF0, 0xF4, 4, 0x10000}};
  bool beyond_ascii = false;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const Form* form = nullptr;
    for (const Form& f : kForms) {
      if (lead >= f.first && lead <= f.last) form = &f;
    }
    if (form == nullptr || i + form->length > bytes.size()) return false;
    unsigned code = lead & (0x7Fu >> form->length);
    for (std::size_t k = 1; k < form->length; ++k) {
      const auto trail = static_cast<unsigned char>(bytes[i + k]);
      if ((trail & 0xC0) != 0x80) return false;
      code = (code << 6) | (trail & 0x3Fu);
    }
    if (code < form->minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    beyond_ascii = true;
    i += form->length;
  }
  return beyond_ascii;
}

std::vector<std::string> CollectLines(const ReportList& list) {
  std::vector<std::string> lines;
  lines.reserve(list.rows.size() * list.columns);
  for (const ListRow& row : list.rows) {
    for (std::size_t c = 0; c < list.columns; ++c) {
      lines.push_back(c < row.cells.size() ? row.cells[c] : std::string());
    }
  }
  return lines;
}

}  // namespace

std::vector<std::string> SplitListLines(std::string_view text) {
  text = text.substr(0, text.find('\0'));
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

std::vector<std::string> DecodeListLines(std::string_view bytes, const TextCodec& codec) {
  bytes = bytes.substr(0, bytes.find('\0'));
  if (bytes.starts_with(kUtf8Bom)) return SplitListLines(bytes.substr(kUtf8Bom.size()));
  std::vector<std::string> lines = SplitListLines(bytes);
  if (IsUtf8BeyondAscii(bytes)) return lines;
  // GBK leaves ASCII as it is: only lines with other bytes go through the codec.
  for (std::string& line : lines) {
    const bool ascii = std::all_of(line.begin(), line.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) line = codec.FromGbk(line);
  }
  return lines;
}

std::string EncodeListLines(const std::vector<std::string>& lines, const TextCodec& codec) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  // GBK unless a character has no GBK form, or the GBK bytes would read as UTF-8 (as those of
  // "图片" do): such a list is written as UTF-8 with the byte-order mark, so that it reads back
  // as it was.
  std::string gbk;
  if (codec.ToGbk(text, gbk) && !IsUtf8BeyondAscii(gbk)) return gbk;
  return std::string(kUtf8Bom) + text;
}

bool LoadListView(FileSystem& files, const std::string& file, ReportList& list,
                  const TextCodec& codec, std::string& error) {
  list.rows.clear();
  std::string bytes;
  if (const auto failure = files.Read(file, bytes)) {
    error = FileErrorText(*failure, file);
    return false;
  }
  std::vector<std::string> lines = DecodeListLines(bytes, codec);
  const std::size_t columns = list.columns;
  if (columns == 0) return true;
  list.rows.reserve(lines.size() / columns);
  for (std::size_t first = 0; first + columns <= lines.size(); first += columns) {
    const auto begin = lines.begin() + static_cast<std::ptrdiff_t>(first);
    list.AddRow(std::vector<std::string>(
        std::make_move_iterator(begin),
        std::make_move_iterator(begin + static_cast<std::ptrdiff_t>(columns))));
  }
  return true;
}

bool SaveListView(FileSystem& files, const std::string& file, const ReportList& list,
                  const TextCodec& codec, std::string& error) {
  if (const auto failure = files.Replace(file, EncodeListLines(CollectLines(list), codec))) {
    error = FileErrorText(*failure, file);
    return false;
  }
  return true;
}

}  // namespace tavik
