#include "app/list_file.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace tavik {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The reason of a failed file operation, in the interface's language.
std::string ReasonText(int error_number) {
  switch (error_number) {
    case ENOENT:
      return "系统找不到指定的文件或路径。";
    case EACCES:
    case EPERM:
      return "拒绝访问。";
    case EISDIR:
      return "该路径是一个文件夹。";
    case ENOSPC:
      return "磁盘空间不足。";
    case EROFS:
      return "介质为只读。";
    case EBUSY:
      return "文件正由另一进程使用。";
    default:
      return "错误代码 " + std::to_string(error_number) + "。";
  }
}

std::string FileErrorText(std::string_view what, const std::filesystem::path& file,
                          const std::string& reason) {
  return std::string(what) + "“" + PathToUtf8(file) + "”。" + reason;
}

std::string FileErrorText(std::string_view what, const std::filesystem::path& file,
                          int error_number) {
  return FileErrorText(what, file, ReasonText(error_number));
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

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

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
  for (std::string& line : lines) line = codec.FromGbk(line);
  return lines;
}

std::string EncodeListLines(const std::vector<std::string>& lines, const TextCodec& codec) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  std::string gbk;
  if (codec.ToGbk(text, gbk)) return gbk;
  return std::string(kUtf8Bom) + text;
}

bool LoadListView(const std::filesystem::path& file, ReportList& list, const TextCodec& codec,
                  std::string& error) {
  list.rows.clear();
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = FileErrorText("无法打开文件", file, errno);
    return false;
  }
  std::string bytes;
  char buffer[16384];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) {
    error = FileErrorText("无法读取文件", file, errno);
    return false;
  }
  const std::vector<std::string> lines = DecodeListLines(bytes, codec);
  const std::size_t columns = list.columns;
  for (std::size_t first = 0; first + columns <= lines.size(); first += columns) {
    list.AddRow(
        std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                 lines.begin() + static_cast<std::ptrdiff_t>(first + columns)));
  }
  return true;
}

bool SaveListView(const std::filesystem::path& file, const ReportList& list, const TextCodec& codec,
                  std::string& error) {
  const std::string bytes = EncodeListLines(CollectLines(list), codec);
  std::filesystem::path temp = file;
  temp += ".new";
  std::error_code ignored;
  errno = 0;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = FileErrorText("无法创建文件", file, errno);
      return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      const int written_errno = errno;
      std::filesystem::remove(temp, ignored);
      error = FileErrorText("无法写入文件", file, written_errno);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ignored);
    error = FileErrorText(
        "无法替换文件", file,
        ec.category() == std::generic_category() ? ReasonText(ec.value()) : ec.message());
    return false;
  }
  return true;
}

}  // namespace tavik
