// The main window's export and import of everything the program keeps ("导出设置…" and
// "导入设置…" on the options page).
#include <array>
#include <optional>
#include <utility>

#include "app/hotkey_form.h"
#include "base/list_file.h"

namespace tavik {
namespace {

constexpr char kImportCancelled[] = "\n导入已取消，热键、收藏、提醒和设置都没有改动。";

}  // namespace

Backup TTavikHotKeyForm::CollectBackup() {
  Backup backup;
  // The reminders as their file would hold them now: every time in today's formats.
  const TimeTextRewrite rewrite = reminders.TimeTextsForWriting();
  const ReportList alarms = reminders.Rewritten(rewrite);
  const std::array<const ReportList*, 3> lists = {&ListView1, &ListView2, &alarms};
  for (std::size_t i = 0; i < lists.size(); ++i) {
    for (const ListRow& row : lists[i]->rows) backup.lists[i].push_back(row.cells);
  }
  Settings settings = CollectSettings();
  settings.reminder_formats = alarms.rows.empty() ? std::nullopt : std::optional(rewrite.formats);
  backup.settings = FormatSettings(settings);
  if (backup.settings.starts_with("\xEF\xBB\xBF")) backup.settings.erase(0, 3);
  return backup;
}

void TTavikHotKeyForm::ExportSettings(const std::string& path) {
  const Backup backup = CollectBackup();
  if (const auto failure = ports_.files.Replace(path, FormatBackup(backup))) {
    ports_.dialogs.ShowError(FileErrorText(*failure, path));
    return;
  }
  ports_.dialogs.ShowMessage("已导出到“" + path + "”：" + BackupSummary(backup) +
                             "，以及全部设置。");
}

bool TTavikHotKeyForm::ImportSettings(const std::string& path) {
  if (destroyed_) return false;
  std::string bytes;
  if (const auto failure = ports_.files.Read(path, bytes)) {
    ports_.dialogs.ShowError(FileErrorText(*failure, path));
    return false;
  }
  std::string error;
  std::optional<Backup> backup = ParseBackup(bytes, ports_.codec, error);
  // The reminders' formats are the backup's, or none: those of this computer's list do not
  // belong to its rows.
  Settings settings = CollectSettings();
  settings.reminder_formats.reset();
  if (backup && !ParseSettings(backup->settings, settings)) error = "其中的设置无法读取";
  if (backup && error.empty()) error = UnstorableCell(*backup);
  if (!backup || !error.empty()) {
    ports_.dialogs.ShowMessage("无法导入“" + path + "”：" + error +
                               "。\n热键、收藏、提醒和设置都没有改动。");
    return false;
  }
  const bool yes = ports_.dialogs.Ask(
      "“" + path + "”中有：" + BackupSummary(*backup) + "，以及程序的设置。\n\n" +
      "导入后，现在的热键、收藏、提醒和设置将全部被替换。现在的文件保留在“" + data_.path +
      "”中，名为 *.before-import.*（例如 Fav.before-import.txt），改回原名即可恢复。\n\n"
      "是否导入？");
  // The box ran a nested loop: the end, or a session end, may have begun meanwhile. Nothing is
  // replaced then; a session end keeps the word of it for the next start.
  if (!yes || destroyed_) return false;
  if (session_ending_) {
    ports_.dialogs.ShowMessage("没有导入“" + path + "”：Windows 开始注销或关机了。" +
                               kImportCancelled);
    return false;
  }

  SaveChanged(false);  // what was changed last goes into the copies kept
  if (!KeepBeforeImport()) return false;

  // The old hotkeys are withdrawn before the new ones are registered.
  const Options before = options;
  hotkeys.table.ReleaseAll();
  const std::array<ReportList*, 3> lists = {&ListView1, &ListView2, &ListView3};
  for (std::size_t i = 0; i < lists.size(); ++i) {
    lists[i]->rows.clear();
    for (std::vector<std::string>& cells : backup->lists[i]) {
      lists[i]->rows.push_back(ListRow{std::move(cells), true});
    }
  }
  ApplySettings(settings);
  for (ReportList* list : lists) list->Changed();
  const RefusedHotkeys refused = hotkeys.RegisterTicked();
  OptionsTakeEffect(before);
  if (data_reloaded) data_reloaded();
  SaveChanged(false);
  if (!refused.empty()) ports_.dialogs.ShowMessage(refused.Message(true));
  return true;
}

bool TTavikHotKeyForm::KeepBeforeImport() {
  const std::array<KeptFile*, 4> files = {&stored_[0].file, &stored_[1].file, &stored_[2].file,
                                          &settings_file_};
  // Everything is read first: a file that can't be read now stops the import before anything
  // is written.
  std::array<std::optional<std::string>, 4> before;
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string bytes;
    if (const auto failure = ports_.files.Read(files[i]->path, bytes)) {
      if (failure->missing) continue;
      ports_.dialogs.ShowError(FileErrorText(*failure, files[i]->path) + kImportCancelled);
      return false;
    }
    before[i] = std::move(bytes);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string copy = BeforeImportFile(files[i]->path);
    if (!before[i]) {
      ports_.files.Remove(copy);  // the file was missing: so is its copy, for the undo
      continue;
    }
    if (const auto failure = ports_.files.Replace(copy, *before[i])) {
      ports_.dialogs.ShowError(FileErrorText(*failure, copy) + kImportCancelled);
      return false;
    }
  }
  // The import replaces each of these files, also one that this run could not read at its start
  // or that another writer changed meanwhile: what they hold now is in the copies.
  for (std::size_t i = 0; i < files.size(); ++i) {
    KeptFile& file = *files[i];
    file.exists = before[i].has_value();
    file.held = file.disk = before[i].value_or(std::string());
    file.unreadable = false;
    file.failure_reported = false;
  }
  return true;
}

}  // namespace tavik
