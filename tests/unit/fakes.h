// Fakes of the core's ports, with what they were asked recorded for the tests to look at.
#pragma once

#include <iconv.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/list_file.h"
#include "base/std_files.h"
#include "ports.h"

namespace tavik::testing {

// GBK through glibc's iconv, like code page 936 on Windows. Each direction's converter is opened
// once (opening one costs far more than a short conversion).
class IconvCodec : public TextCodec {
 public:
  IconvCodec() = default;
  IconvCodec(const IconvCodec&) = delete;
  IconvCodec& operator=(const IconvCodec&) = delete;

  bool ToGbk(std::string_view utf8, std::string& gbk) const override {
    return to_gbk_.Convert(utf8, gbk) == utf8.size();
  }
  // As the program's codec: a byte that starts no valid character becomes U+FFFD.
  bool FromGbk(std::string_view gbk, std::string& utf8) const override {
    utf8.clear();
    bool valid = true;
    while (!gbk.empty()) {
      std::string part;
      const std::size_t used = from_gbk_.Convert(gbk, part);
      utf8 += part;
      gbk.remove_prefix(used);
      if (!gbk.empty()) {
        utf8 += "\xEF\xBF\xBD";
        gbk.remove_prefix(1);
        valid = false;
      }
    }
    return valid;
  }

 private:
  class Converter {
   public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
      if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // Converts as much of `in` as is valid; returns how many bytes of it were used.
    std::size_t Convert(std::string_view in, std::string& out) const {
      if (cd_ == reinterpret_cast<iconv_t>(-1)) return 0;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
      out.assign(in.size() * 4 + 4, '\0');
      char* src = const_cast<char*>(in.data());  // iconv does not write to its input
      char* dst = out.data();
      std::size_t src_left = in.size();
      std::size_t dst_left = out.size();
      iconv(cd_, &src, &src_left, &dst, &dst_left);
      out.resize(out.size() - dst_left);
      return in.size() - src_left;
    }

   private:
    iconv_t cd_;
  };
  Converter to_gbk_{"CP936", "UTF-8"};
  Converter from_gbk_{"UTF-8", "CP936"};
};

// A global atom table with reference counts. Releasing an atom that holds no reference is a
// fault of the caller and is counted.
class FakeAtoms : public AtomTable {
 public:
  std::uint16_t Find(const std::string& name) override {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? 0 : it->second;
  }
  std::uint16_t Add(const std::string& name) override {
    auto [it, added] = by_name_.try_emplace(name, next_);
    if (added) names_[next_++] = name;
    ++refs_[it->second];
    return it->second;
  }
  void Delete(std::uint16_t atom) override {
    auto it = refs_.find(atom);
    if (it == refs_.end()) {
      ++bad_releases;
      return;
    }
    if (--it->second == 0) {
      refs_.erase(it);
      by_name_.erase(names_[atom]);
      names_.erase(atom);
    }
  }
  int References(const std::string& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? 0 : refs_.at(it->second);
  }
  std::size_t Count() const { return by_name_.size(); }

  int bad_releases = 0;

 private:
  std::uint16_t next_ = 0xC000;
  std::map<std::string, std::uint16_t> by_name_;
  std::map<std::uint16_t, std::string> names_;
  std::map<std::uint16_t, int> refs_;
};

class FakeRegistry : public Registry {
 public:
  using Key = std::pair<RegistryRoot, std::string>;

  RegistryResult SetString(RegistryRoot root, const std::string& key, const std::string& name,
                           const std::string& value, std::string& error) override {
    if (refused.contains(root)) return RegistryResult::kKeyNotOpened;
    if (value_fails) {
      error = "拒绝访问。";
      return RegistryResult::kValueNotWritten;
    }
    values[{root, key}][name] = value;
    return RegistryResult::kOk;
  }
  void DeleteValue(RegistryRoot root, const std::string& key, const std::string& name) override {
    if (refused.contains(root)) return;
    auto it = values.find({root, key});
    if (it != values.end()) it->second.erase(name);
  }
  std::optional<std::string> GetString(RegistryRoot root, const std::string& key,
                                       const std::string& name) override {
    if (refused.contains(root)) return std::nullopt;
    const std::string* value = Value(root, key, name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(*value);
  }
  const std::string* Value(RegistryRoot root, const std::string& key,
                           const std::string& name) const {
    auto it = values.find({root, key});
    if (it == values.end()) return nullptr;
    auto v = it->second.find(name);
    return v == it->second.end() ? nullptr : &v->second;
  }

  std::set<RegistryRoot> refused;  // roots whose key can't be opened
  bool value_fails = false;
  std::map<Key, std::map<std::string, std::string>> values;
};

class FakeDialogs : public Dialogs {
 public:
  void ShowMessage(const std::string& text) override {
    messages.push_back(text);
    if (on_box) on_box();
  }
  void ShowError(const std::string& text) override {
    errors.push_back(text);
    if (on_box) on_box();
  }
  bool Ask(const std::string& text) override {
    questions.push_back(text);
    if (on_box) on_box();
    return answer;
  }
  std::vector<std::string> messages;
  std::vector<std::string> errors;
  std::vector<std::string> questions;
  bool answer = false;           // what the user answers a question: Yes when true
  std::function<void()> on_box;  // runs while a box is open, as its nested message loop does
};

// The window manager's hotkeys: a combination is held by one identifier at most.
class FakeRegistrar : public HotkeyRegistrar {
 public:
  using Combination = std::pair<unsigned, unsigned>;  // modifier flags, key code

  bool Register(int id, unsigned modifiers, unsigned key) override {
    ++register_calls;
    const Combination combination{modifiers, key};
    if (taken_elsewhere.contains(combination)) return false;
    for (const auto& [other, held] : registered) {
      if (held == combination) return false;
    }
    if (registered.contains(id)) ++id_reused;  // the old combination would stay in force
    registered[id] = combination;
    return true;
  }
  void Unregister(int id) override {
    if (registered.erase(id) == 0) ++stray_unregisters;
  }
  // Which identifier holds the combination, if any.
  std::optional<int> Holder(unsigned modifiers, unsigned key) const {
    for (const auto& [id, held] : registered) {
      if (held == Combination{modifiers, key}) return id;
    }
    return std::nullopt;
  }

  std::map<int, Combination> registered;
  std::set<Combination> taken_elsewhere;  // held by another program
  int register_calls = 0;
  int id_reused = 0;
  int stray_unregisters = 0;
};

class FakeShell : public Shell {
 public:
  void Open(const OpenRequest& request) override {
    opened.emplace_back(request.file, request.parameters);
    requests.push_back(request);
    if (on_open) on_open();
  }
  std::vector<std::pair<std::string, std::string>> opened;  // file and parameters
  std::vector<OpenRequest> requests;                        // the whole of each request
  std::function<void()> on_open;  // runs inside Open, as a nested message loop would
};

// The folders of a Windows installed in C:\WINDOWS. The user's folders are unknown unless a
// test sets them.
class FakeFolders : public SystemFolders {
 public:
  std::string SystemFolder() override { return system_folder; }
  std::string WindowsFolder() override { return windows_folder; }
  std::string UserAppDataFolder() override { return app_data; }
  std::string TempFolder() override { return temp; }
  std::string system_folder = "C:\\WINDOWS\\system32";
  std::string windows_folder = "C:\\WINDOWS";
  std::string app_data;
  std::string temp;
};

// A keyboard layout that names two codes which name no key: one with a name no key has, one with
// the name of a key; a modifier key, as every layout does; and a key with a name of its own.
class FakeKeyNames : public KeyNames {
 public:
  std::string LayoutKeyName(unsigned key) const override {
    switch (key) {
      case 0xE8:
        return "Layout Key";
      case 0xC1:
        return "a";
      case 0xA0:
        return "Shift";
      case 0xBD:
        return "Bindestrich";  // the minus key of a layout whose own names differ
      default:
        return "";
    }
  }
};

class FakeWindow : public MainWindowPort {
 public:
  void DisableSystemClose() override { close_disabled = true; }
  void ShowMainWindow() override { ++main_shown; }
  void StartTickAt(const LocalTime& moment) override { ticks.push_back(moment); }
  void StartSaveTimer(int delay_ms) override { save_timers.push_back(delay_ms); }
  void StopTimers() override { timers_stopped = true; }
  bool close_disabled = false;
  int main_shown = 0;
  std::vector<LocalTime> ticks;  // the second of every tick planned
  std::vector<int> save_timers;  // the delay of every start of the save timer
  bool timers_stopped = false;
};

// The logon session, shared by the copies of the program that a test starts: the first copy to
// claim it holds it until it is released, as a process's end releases its mutex.
class FakeSession : public Session {
 public:
  bool ClaimInstance() override {
    if (claimed) return false;
    claimed = true;
    return true;
  }
  BootStamp Boot() override { return boot; }
  std::uint32_t CopyId() override { return copy_id; }
  bool claimed = false;
  std::uint32_t copy_id = 4711;
  BootStamp boot{"0:999", 1'797'000'000};
};

class FakeTray : public TrayIcon {
 public:
  bool Add() override {
    ++added;
    present = !refuse;
    return present;
  }
  void Delete() override {
    ++deleted;
    present = false;
  }
  bool ContextMenuEvents() const override { return true; }
  void Focus() override { ++focused; }
  // A balloon needs the icon.
  bool ShowBalloon(const std::string& text) override {
    if (!present) return false;
    balloons.push_back(text);
    return true;
  }
  void SetTip(const std::string& text) override { tip = text; }
  std::string tip = "Tavik快键";
  bool present = false;
  bool refuse = false;  // the shell refuses it, as before the taskbar exists
  std::vector<std::string> balloons;
  int added = 0;
  int deleted = 0;
  int focused = 0;
};

class FakeClock : public DesktopClock {
 public:
  void Show() override {
    ++shown;
    visible = true;
  }
  void Hide() override { visible = false; }
  void StartSlide() override { ++slides; }
  bool visible = false;
  int shown = 0;
  int slides = 0;
};

// This machine's files, with folders in which nothing can be written, made or removed, as on a
// read-only share or under Program Files (as Windows answers there: access denied). Reading
// works everywhere.
class FakeFiles : public FileSystem {
 public:
  std::optional<FileError> Read(const std::string& path, std::string& bytes) override {
    return files_.Read(path, bytes);
  }
  std::optional<FileError> Replace(const std::string& path, std::string_view bytes) override {
    ++replaces;
    if (before_write) before_write(path);
    if (InReadOnly(path)) {
      ++refused;
      return FileError{FileStep::kCreate, "拒绝访问。"};
    }
    return files_.Replace(path, bytes);
  }
  bool Exists(const std::string& path) override { return files_.Exists(path); }
  bool IsFile(const std::string& path) override { return files_.IsFile(path); }
  void CreateFolder(const std::string& path) override {
    if (InReadOnly(path)) {
      ++refused;
      return;
    }
    files_.CreateFolder(path);
  }
  void Remove(const std::string& path) override {
    if (!InReadOnly(path)) files_.Remove(path);
  }

  std::set<std::string> read_only;  // UTF-8 paths of folders
  int replaces = 0;                 // every write asked for
  int refused = 0;                  // writes and new folders refused
  // A look at each write asked for, before it is made.
  std::function<void(const std::string&)> before_write;

 private:
  bool InReadOnly(const std::string& path) const {
    for (const std::string& folder : read_only) {
      if (path.size() > folder.size() && path.starts_with(folder) &&
          (path[folder.size()] == '/' || path[folder.size()] == '\\')) {
        return true;
      }
    }
    return false;
  }
  StdFileSystem files_;
};

// A fresh folder under the system's temp folder, removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("tavik-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace tavik::testing

namespace tavik {

// The list files on this machine's files, by path, as the tests and benchmarks use them. Load
// is true when the file was read into the list.
inline bool LoadListView(const std::filesystem::path& file, ReportList& list,
                         const TextCodec& codec, std::string& error) {
  StdFileSystem files;
  const LoadedList loaded = LoadListView(files, PathToUtf8(file), list, codec);
  error = loaded.error;
  return loaded.found == ListFound::kLoaded;
}
inline bool SaveListView(const std::filesystem::path& file, const ReportList& list,
                         const TextCodec& codec, std::string& error) {
  StdFileSystem files;
  return SaveListView(files, PathToUtf8(file), list, codec, false, error);
}

}  // namespace tavik
