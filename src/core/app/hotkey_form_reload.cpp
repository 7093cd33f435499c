// The form's lists and settings beside other writers of the same files (a second copy of the
// program, an editor): what they write is read again, and nothing of either side is written
// over.
#include <utility>

#include "app/autorun.h"
#include "app/hotkey_form.h"
#include "base/list_file.h"

namespace tavik {
namespace {

std::vector<std::string> LinesOf(const std::string& settings_text) {
  std::string_view text = settings_text;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return SplitListLines(text);
}

}  // namespace

void TTavikHotKeyForm::DataFolderChanged() {
  if (destroyed_) return;
  if (saving_ || session_ending_) {
    // Inside a box of a save: once it is done. During a session end nothing is read again
    // (what was written at Windows' question stays what the session ends with): if the end is
    // called off, then.
    check_again_ = true;
    return;
  }
  bool reloaded = false;
  for (StoredList& stored : stored_) {
    // A list with a change of its own to write meets the file at its save.
    if (stored.file.unreadable || stored.list->revision != stored.saved_revision) continue;
    std::string on_disk;
    if (CheckOnDisk(ports_.files, stored.file, on_disk) != OnDisk::kChanged) continue;
    reloaded = ReloadList(stored, on_disk) || reloaded;
  }
  std::string on_disk;
  if (!settings_file_.unreadable &&
      CheckOnDisk(ports_.files, settings_file_, on_disk) == OnDisk::kChanged) {
    reloaded = TakeSettings(on_disk) || reloaded;
  }
  if (!reloaded) return;
  RequestSave();  // what this run changed of the settings, on top of the file's
  if (data_reloaded) data_reloaded();
}

bool TTavikHotKeyForm::ReloadList(StoredList& stored, const std::string& bytes) {
  ReportList read(stored.list->columns);
  bool unicode = false;
  if (!ListFromBytes(bytes, read, ports_.codec, unicode)) return false;
  const bool settings_untouched = FormatSettings(CollectSettings()) == settings_file_.held;
  if (stored.list == &ListView1) {
    // The entries are known by their texts: their boxes stay as the settings have them, and
    // the registrations are made anew.
    const Settings before = CollectSettings();
    hotkeys.table.ReleaseAll();
    for (ListRow& row : read.rows) row.checked = hotkeys.Enabled();
    ListView1.rows = std::move(read.rows);
    UntickListed(before.unticked);
    // As at start: a combination another program (or the first copy) holds shows unticked.
    // Nobody asked for this here, so no box says it.
    hotkeys.RegisterTicked();
  } else {
    stored.list->rows = std::move(read.rows);
  }
  stored.list->Changed();
  stored.unicode = unicode;
  stored.file.exists = true;
  stored.file.disk = bytes;
  stored.file.held = ListFileBytes(*stored.list, ports_.codec, unicode);
  stored.saved_revision = stored.list->revision;
  // The unticked entries of the settings follow the hotkey list's rows: one that went with its
  // row is no change of this run's.
  if (settings_untouched) settings_file_.held = FormatSettings(CollectSettings());
  return true;
}

void TTavikHotKeyForm::KeepBoth(StoredList& stored, const std::string& bytes,
                                const std::string& on_disk) {
  const std::string beside = ConflictFileFor(ports_.files, stored.file.path, ports_.time.Now());
  if (const auto failure = ports_.files.Replace(beside, bytes)) {
    // This run's version stays in the list, unwritten: the next change or the end tries again.
    if (!std::exchange(stored.file.failure_reported, true)) {
      ports_.dialogs.ShowError(FileErrorText(*failure, beside));
    }
    return;
  }
  stored.saved_revision = stored.list->revision;
  if (destroyed_) {
    ports_.dialogs.ShowMessage("文件“" + stored.file.path +
                               "”已被其他程序（例如本程序的另一个副本或记事本）修改，没有覆盖它。"
                               "本程序的列表另存为“" +
                               beside + "”。");
    return;
  }
  if (ReloadList(stored, on_disk)) {
    ports_.dialogs.ShowMessage("文件“" + stored.file.path +
                               "”已被其他程序（例如本程序的另一个副本或记事本）修改。为了不丢失"
                               "任何内容，列表已按该文件重新读入，本程序修改后的列表另存为“" +
                               beside + "”。");
  } else {
    // What the other writer left is no list text: it is not written over, and this run's
    // changes go on in the file beside it.
    stored.file.unreadable = true;
    stored.beside.path = beside;
    stored.beside.exists = true;
    stored.beside.held = stored.beside.disk = bytes;
    ports_.dialogs.ShowError("文件“" + stored.file.path +
                             "”已被其他程序修改，但无法读取它的新内容，因此不会覆盖它。"
                             "本次对列表的修改保存在“" +
                             beside + "”。");
  }
  if (data_reloaded) data_reloaded();
}

bool TTavikHotKeyForm::TakeSettings(const std::string& on_disk) {
  const std::optional<std::vector<std::string>> lines = SettingsFileLines(on_disk, ports_.codec);
  if (!lines) {
    // Not a text the program reads: never written over from now on.
    settings_file_.unreadable = true;
    ports_.dialogs.ShowError("设置文件“" + settings_file_.path +
                             "”已被其他程序修改，但它既不是 UTF-8 也不是 GBK 文本，不会覆盖它。");
    return false;
  }
  const Settings current = CollectSettings();
  Settings theirs = current;
  ParseSettingsLines(*lines, theirs);
  const std::string theirs_text = FormatSettings(theirs);
  const MergedLines merged = MergeSettingsLines(
      LinesOf(settings_file_.held), LinesOf(FormatSettings(current)), LinesOf(theirs_text));
  Settings next = current;
  ParseSettingsLines(merged.lines, next);
  if (merged.conflict) {
    const std::string beside =
        ConflictFileFor(ports_.files, settings_file_.path, ports_.time.Now());
    if (!ports_.files.Replace(beside, FormatSettings(current))) {
      ports_.dialogs.ShowMessage(
          "设置文件“" + settings_file_.path +
          "”已被其他程序（例如本程序的另一个副本或记事本）修改，"
          "其中有些设置双方都改了：已采用该文件中的值，本程序原来的设置另存为“" +
          beside + "”。");
    }
  }
  settings_file_.exists = true;
  settings_file_.disk = on_disk;
  settings_file_.held = theirs_text;
  // At the end only what is written counts: the hotkeys and the clock are gone already.
  if (destroyed_) {
    ApplySettings(next);
  } else {
    ApplyRunning(next);
  }
  return true;
}

void TTavikHotKeyForm::ApplyRunning(const Settings& settings) {
  const Settings before = CollectSettings();
  if (settings == before) return;
  const bool ticks_changed =
      settings.unticked != before.unticked || settings.hotkeys_disabled != before.hotkeys_disabled;
  if (ticks_changed) {
    for (ListRow& row : ListView1.rows) row.checked = !settings.hotkeys_disabled;
  }
  ApplySettings(settings);
  if (ticks_changed) {
    hotkeys.table.ReleaseAll();
    hotkeys.RegisterTicked();
  }
  OptionsTakeEffect(before.options);
}

void TTavikHotKeyForm::OptionsTakeEffect(const Options& before) {
  if (options.ClockCheckBox != before.ClockCheckBox) {
    if (options.ClockCheckBox) {
      ports_.clock.Show();
    } else {
      ports_.clock.Hide();
    }
    PlanTick();
  }
  if (options.AutoRunCheckBox != before.AutoRunCheckBox && !data_.temporary) {
    SyncAutorunValue(ports_.registry, ports_.dialogs, exe_path_, options.AutoRunCheckBox);
  }
}

}  // namespace tavik
