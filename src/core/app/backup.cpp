#include "app/backup.h"

#include <charconv>
#include <utility>

#include "base/list_file.h"
#include "base/local_time.h"

namespace tavik {
namespace {

constexpr char kHeader[] = "TavikHotkeyBackup";
constexpr int kFormat = 1;
// The sections of the lists, in the order of Backup::lists, and the names the user reads.
constexpr std::array<const char*, 3> kListSections = {"Hotkeys", "Favourites", "Reminders"};
constexpr std::array<const char*, 3> kListNames = {"热键", "收藏", "提醒"};
constexpr char kSettingsSection[] = "Settings";

void Line(std::string& text, std::string_view line) {
  text.append(line).append("\r\n");
}

void Escape(std::string& out, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          static constexpr char kHex[] = "0123456789ABCDEF";
          out += "\\x";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The text an escaped cell or line stands for; nullopt for an escape that none writes.
std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      case 'x': {
        const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        // Only the control characters are written so: any other byte could break the UTF-8.
        const int byte = high * 16 + low;
        if (high < 0 || low < 0 || (byte >= 0x20 && byte != 0x7F)) return std::nullopt;
        out += static_cast<char>(byte);
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return out;
}

std::optional<std::size_t> Count(std::string_view value) {
  std::size_t count = 0;
  const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), count);
  if (failure != std::errc() || end != value.data() + value.size() || value.empty()) {
    return std::nullopt;
  }
  return count;
}

// The lines of the settings text: it is cut at each CR LF, so that joining them with CR LF gives
// it back whole (a text that ends with one has an empty last line).
std::vector<std::string_view> SettingsLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 2;
  }
}

// Reads the lines of a backup, one at a time, into the backup.
class Reader {
 public:
  explicit Reader(Backup& backup) : backup_(backup) {}

  // False, with the error set, when the line shows the file is no whole backup.
  bool Take(std::string_view line, std::size_t number) {
    number_ = number;
    if (line.empty() || line.front() == ';') return true;
    if (line.front() == '[' && line.back() == ']') return Section(line.substr(1, line.size() - 2));
    if (section_ == kNone) return Fail(kNotABackup);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return Damaged();
    return Value(line.substr(0, equals), line.substr(equals + 1));
  }

  // False, with the error set, when the file ended before the backup did.
  bool Finish() {
    if (!format_) return Fail(kNotABackup);
    for (std::size_t part = 0; part < expected_.size(); ++part) {
      if (!expected_[part]) return Fail(std::string("文件不完整：缺少“") + Name(part) + "”部分");
      if (*expected_[part] != Had(part)) {
        return Fail(std::string("文件不完整：“") + Name(part) + "”部分应有 " +
                    std::to_string(*expected_[part]) + " 项，文件中有 " +
                    std::to_string(Had(part)) + " 项");
      }
    }
    backup_.settings.clear();
    for (std::size_t i = 0; i < settings_lines_.size(); ++i) {
      if (i > 0) backup_.settings += "\r\n";
      backup_.settings += settings_lines_[i];
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  static constexpr char kNotABackup[] = "它不是本程序导出的设置文件";
  // The section being read: a part (the three lists, then the settings) or one of these.
  static constexpr int kNone = -1;
  static constexpr int kHeaderSection = -2;
  static constexpr int kUnknown = -3;  // a section that a later version added: passed over
  static constexpr std::size_t kSettingsPart = 3;

  static const char* Name(std::size_t part) {
    return part < kListNames.size() ? kListNames[part] : "设置";
  }
  std::size_t Had(std::size_t part) const {
    return part < kSettingsPart ? backup_.lists[part].size() : settings_lines_.size();
  }
  bool Fail(std::string error) {
    error_ = std::move(error);
    return false;
  }
  bool Damaged() { return Fail("文件已损坏：第 " + std::to_string(number_) + " 行无法识别"); }

  bool Section(std::string_view name) {
    if (section_ == kNone) {
      // The file's first section says what it is.
      if (name != kHeader) return Fail(kNotABackup);
      section_ = kHeaderSection;
      return true;
    }
    if (!format_) return Fail(kNotABackup);
    section_ = kUnknown;
    for (std::size_t part = 0; part < kListSections.size(); ++part) {
      if (name == kListSections[part]) section_ = static_cast<int>(part);
    }
    if (name == kSettingsSection) section_ = static_cast<int>(kSettingsPart);
    if (section_ < 0) return true;
    if (std::exchange(seen_[static_cast<std::size_t>(section_)], true)) {
      return Fail(std::string("文件已损坏：“") + Name(static_cast<std::size_t>(section_)) +
                  "”部分出现了两次");
    }
    return true;
  }

  bool Value(std::string_view key, std::string_view value) {
    if (section_ == kHeaderSection) {
      if (key != "Format") return true;
      if (value != std::to_string(kFormat)) {
        return Fail("它由较新版本的程序导出（格式 " + std::string(value) + "），请先更新本程序");
      }
      format_ = true;
      return true;
    }
    if (section_ == kUnknown) return true;
    const auto part = static_cast<std::size_t>(section_);
    if (key == (part == kSettingsPart ? "Lines" : "Rows")) {
      const std::optional<std::size_t> count = Count(value);
      if (!count || expected_[part]) return Damaged();
      expected_[part] = count;
      return true;
    }
    if (part == kSettingsPart) {
      if (key != "Line") return true;
      const std::optional<std::string> line = Unescape(value);
      if (!line) return Damaged();
      settings_lines_.push_back(*line);
      return true;
    }
    if (key != "Row") return true;
    std::vector<std::string> cells;
    for (std::size_t start = 0;;) {
      const std::size_t tab = value.find('\t', start);
      const std::optional<std::string> cell =
          Unescape(value.substr(start, tab == std::string_view::npos ? tab : tab - start));
      if (!cell) return Damaged();
      cells.push_back(*cell);
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    if (cells.size() != kBackupColumns[part]) return Damaged();
    backup_.lists[part].push_back(std::move(cells));
    return true;
  }

  Backup& backup_;
  int section_ = kNone;
  bool format_ = false;  // the header named a format this version reads
  std::array<std::optional<std::size_t>, 4> expected_;  // the counts the file gives
  std::array<bool, 4> seen_{};
  std::vector<std::string> settings_lines_;
  std::size_t number_ = 0;
  std::string error_;
};

}  // namespace

std::string FormatBackup(const Backup& backup) {
  std::string text = "\xEF\xBB\xBF";
  Line(text, "; Tavik快键工具箱 的设置备份：热键、收藏、提醒和设置。用“选项”页的“导入设置…”读回。");
  Line(text, std::string("[") + kHeader + "]");
  Line(text, "Format=" + std::to_string(kFormat));
  for (std::size_t i = 0; i < backup.lists.size(); ++i) {
    Line(text, std::string("[") + kListSections[i] + "]");
    Line(text, "Rows=" + std::to_string(backup.lists[i].size()));
    for (const std::vector<std::string>& row : backup.lists[i]) {
      text += "Row=";
      for (std::size_t c = 0; c < kBackupColumns[i]; ++c) {
        if (c > 0) text += '\t';
        if (c < row.size()) Escape(text, row[c]);
      }
      text += "\r\n";
    }
  }
  Line(text, std::string("[") + kSettingsSection + "]");
  const std::vector<std::string_view> lines = SettingsLines(backup.settings);
  Line(text, "Lines=" + std::to_string(lines.size()));
  for (const std::string_view line : lines) {
    text += "Line=";
    Escape(text, line);
    text += "\r\n";
  }
  return text;
}

std::optional<Backup> ParseBackup(std::string_view bytes, const TextCodec& codec,
                                  std::string& error) {
  const std::optional<ListFileText> text = DecodeListFile(bytes, codec);
  if (!text) {
    error = "它不是文本文件";
    return std::nullopt;
  }
  Backup backup;
  Reader reader(backup);
  for (std::size_t i = 0; i < text->lines.size(); ++i) {
    if (!reader.Take(text->lines[i], i + 1)) {
      error = reader.error();
      return std::nullopt;
    }
  }
  if (!reader.Finish()) {
    error = reader.error();
    return std::nullopt;
  }
  return backup;
}

std::string UnstorableCell(const Backup& backup) {
  for (std::size_t i = 0; i < backup.lists.size(); ++i) {
    for (std::size_t row = 0; row < backup.lists[i].size(); ++row) {
      for (const std::string& cell : backup.lists[i][row]) {
        if (cell.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
          return std::string(kListNames[i]) + "第 " + std::to_string(row + 1) +
                 " 项含有换行符或 NUL 字符，列表文件无法保存它";
        }
      }
    }
  }
  return {};
}

std::string BackupSummary(const Backup& backup) {
  std::string summary;
  for (std::size_t i = 0; i < backup.lists.size(); ++i) {
    if (i > 0) summary += "，";
    summary += std::string(kListNames[i]) + " " + std::to_string(backup.lists[i].size()) + " 个";
  }
  return summary;
}

std::string BackupFileName(const LocalTime& today) {
  std::string name = "Tavik快键工具箱设置 ";
  AppendNumber(name, today.year, 4);
  name += '-';
  AppendNumber(name, today.month, 2);
  name += '-';
  AppendNumber(name, today.day, 2);
  return name + ".txt";
}

std::string BeforeImportFile(const std::string& path) {
  const std::size_t name = path.find_last_of("\\/");
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (name != std::string::npos && dot < name)) {
    return path + ".before-import";
  }
  return path.substr(0, dot) + ".before-import" + path.substr(dot);
}

}  // namespace tavik
