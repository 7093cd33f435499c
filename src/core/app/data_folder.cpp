#include "app/data_folder.h"

#include "app/settings.h"
#include "base/list_file.h"

namespace tavik {
namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// Windows compares paths ignoring the case of letters; separators of either kind.
bool SamePath(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i]) && !(IsSeparator(a[i]) && IsSeparator(b[i]))) return false;
  }
  return true;
}

// Whether `path` lies in `folder` or below it.
bool IsUnder(const std::string& path, std::string folder) {
  while (!folder.empty() && IsSeparator(folder.back())) folder.pop_back();
  return !folder.empty() && path.size() > folder.size() + 1 && IsSeparator(path[folder.size()]) &&
         SamePath(path.substr(0, folder.size()), folder);
}

// Whether a file can be made in `folder`. The probe's name is this copy's own: a second copy
// starting at the same moment would otherwise find the file open in the first one, or see it
// deleted under it, and take the folder for one it can't write.
bool Writable(FileSystem& files, const std::string& folder, char separator, std::uint32_t copy_id) {
  const std::string probe =
      folder + separator + "~tavik-write-test-" + std::to_string(copy_id) + ".tmp";
  if (files.Replace(probe, "")) return false;
  files.Remove(probe);
  return true;
}

}  // namespace

std::string DataDirectoryOf(const std::string& exe_path) {
  const std::size_t slash = exe_path.find_last_of("\\/");
  return (slash == std::string::npos ? std::string() : exe_path.substr(0, slash + 1)) + "data";
}

DataFolder ChooseDataFolder(FileSystem& files, SystemFolders& folders, const TextCodec& codec,
                            const std::string& exe_path, std::uint32_t copy_id) {
  DataFolder data;
  data.separator = exe_path.find('\\') != std::string::npos ? '\\' : '/';
  data.beside = DataDirectoryOf(exe_path);
  data.path = data.beside;
  data.temporary = IsUnder(exe_path, folders.TempFolder());

  const std::string app_data = folders.UserAppDataFolder();
  const std::string user_app = app_data.empty() ? "" : app_data + data.separator + kUserDataApp;
  const std::string user = user_app.empty() ? "" : user_app + data.separator + "data";
  ReportList moved_from(1);
  if (!user.empty()) {
    LoadListView(files, user + data.separator + kMovedFromName, moved_from, codec);
    for (const ListRow& row : moved_from.rows) {
      if (!SamePath(row.cells[0], data.beside)) continue;
      data.path = user;
      data.writable = Writable(files, data.path, data.separator, copy_id);
      return data;
    }
  }

  files.CreateFolder(data.beside);
  data.writable = Writable(files, data.beside, data.separator, copy_id);
  if (data.writable || user.empty()) return data;
  files.CreateFolder(user_app);
  files.CreateFolder(user);
  if (!Writable(files, user, data.separator, copy_id)) return data;

  data.path = user;
  data.writable = true;
  data.moved_now = true;
  std::vector<std::string> names(kListFileNames.begin(), kListFileNames.end());
  names.emplace_back(kSettingsFileName);
  for (const std::string& name : names) {
    const std::string target = data.File(name);
    std::string bytes;
    if (files.Exists(target) || files.Read(data.beside + data.separator + name, bytes)) continue;
    if (!files.Replace(target, bytes)) ++data.copied;
  }
  moved_from.AddRow({data.beside});
  std::string ignored;
  (void)SaveListView(files, data.File(kMovedFromName), moved_from, codec, false, ignored);
  return data;
}

std::string DataFolderNote(const DataFolder& folder) {
  std::string note;
  if (!folder.writable) {
    note = "无法写入数据文件夹“" + folder.path + "”，本次运行中对列表和设置的修改都不会保存。";
  } else if (folder.moved_now) {
    note = "程序旁边的数据文件夹“" + folder.beside + "”无法创建或写入，列表和设置从现在起保存在“" +
           folder.path + "”中" + (folder.copied > 0 ? "（原有的文件已复制过去）。" : "。") +
           "\n在“选项”页可以打开这个文件夹。";
  }
  if (folder.temporary) {
    if (!note.empty()) note += "\n";
    note += folder.InUserFolder()
                ? "本程序正从临时文件夹运行，不会设置开机自动运行。"
                : "本程序正从临时文件夹运行（例如直接在压缩包中打开），这只是一个临时副本："
                  "它的列表和设置保存在临时文件夹中，不会长久保留，也不会设置开机自动运行。\n"
                  "请先把压缩包中的全部文件解压到一个文件夹，再从那里运行。";
  }
  return note;
}

}  // namespace tavik
