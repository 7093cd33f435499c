// The list-file loader on any bytes: whatever a file holds, loading it neither crashes nor
// reads out of bounds; bytes it reads give rows of one cell per column, no cell holding a line
// end or a NUL, and what was loaded, saved and loaded again is the same list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "base/list_file.h"
#include "fakes.h"

namespace {

class MemoryFiles : public tavik::FileSystem {
 public:
  std::optional<tavik::FileError> Read(const std::string& path, std::string& bytes) override {
    const auto it = files.find(path);
    if (it == files.end()) return tavik::FileError{tavik::FileStep::kOpen, "missing", true};
    bytes = it->second;
    return std::nullopt;
  }
  std::optional<tavik::FileError> Replace(const std::string& path,
                                          std::string_view bytes) override {
    files[path] = std::string(bytes);
    return std::nullopt;
  }
  bool Exists(const std::string& path) override { return files.count(path) != 0; }
  bool IsFile(const std::string& path) override { return Exists(path); }
  void CreateFolder(const std::string&) override {}
  void Remove(const std::string& path) override { files.erase(path); }

  std::map<std::string, std::string> files;
};

void Check(bool condition) {
  if (!condition) std::abort();
}

// Loads the bytes as a list of that many columns, saves it and loads it again.
void LoadSaveLoad(const std::string& bytes, std::size_t columns) {
  static const tavik::testing::IconvCodec codec;
  MemoryFiles files;
  files.files["list.txt"] = bytes;
  tavik::ReportList list(columns);
  const tavik::LoadedList loaded = tavik::LoadListView(files, "list.txt", list, codec);
  if (loaded.found == tavik::ListFound::kUnreadable) {
    Check(list.rows.empty() && !loaded.error.empty());
    return;
  }
  Check(loaded.found == tavik::ListFound::kLoaded);
  for (const tavik::ListRow& row : list.rows) {
    Check(row.cells.size() == columns);
    for (const std::string& cell : row.cells) {
      Check(cell.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
    }
  }
  std::string error;
  Check(tavik::SaveListView(files, "saved.txt", list, codec, loaded.unicode, error));
  tavik::ReportList again(columns);
  Check(tavik::LoadListView(files, "saved.txt", again, codec).found == tavik::ListFound::kLoaded);
  Check(again.rows.size() == list.rows.size());
  for (std::size_t i = 0; i < list.rows.size(); ++i)
    Check(again.rows[i].cells == list.rows[i].cells);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  LoadSaveLoad(bytes, 2);  // the hotkeys and the favourites ...
  LoadSaveLoad(bytes, 5);  // ... and the reminders
  return 0;
}
