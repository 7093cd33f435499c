#include "app/hotkey_form.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/autorun.h"
#include "base/list_file.h"
#include "base/local_time.h"
#include "hotkeys/actions.h"

namespace tavik {

namespace {

// The executable's folder with its final separator ("C:\Tools\hk.exe" gives "C:\Tools\").
std::string FolderOf(const std::string& exe_path) {
  const std::size_t slash = exe_path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : exe_path.substr(0, slash + 1);
}

// A marker that a copy left behind when it was killed holds references nobody releases: they
// are all released, at most this many.
constexpr int kMaxStaleReferences = 1024;

}  // namespace

TTavikHotKeyForm::TTavikHotKeyForm(const Ports& ports)
    : boxes_(ports.dialogs, ports.reminder_boxes, ports.registry),
      hotkeys(ListView1, ports.atoms, ports.hotkeys, boxes_),
      hiding(ports.desktop, boxes_, *this, options),
      dispatch(ListView1, hotkeys.table,
               {ports.shell, ports.folders, ports.window, hiding, ports.desktop, ports.files}),
      favourites(ListView2, boxes_, ports.shell),
      reminders(ListView3, {ports.time, ports.locale, boxes_, boxes_, *this, ports.shell}),
      presentation(ports.presentation, ports.tray, ports.clock, *this),
      ports_(WithBoxes(ports, boxes_)) {
  stored_[0].list = &ListView1;
  stored_[1].list = &ListView2;
  stored_[2].list = &ListView3;
  static constexpr std::pair<const char*, Action> kBuiltIn[] = {
      {"Ctrl+F1", Action::kHideAll},   {"Ctrl+F2", Action::kHideActive},
      {"Ctrl+F3", Action::kHideTitle}, {"Ctrl+F4", Action::kHideClass},
      {"Ctrl+N", Action::kNotepad},    {"Ctrl+F5", Action::kShowMain}};
  for (const auto& [keys, action] : kBuiltIn) ListView1.AddRow({keys, ActionName(action)}, true);
}

void TTavikHotKeyForm::FormCreate(const std::string& exe_path,
                                  const std::vector<std::string>& args, bool minimised_by_system) {
  exe_path_ = exe_path;
  start_minimised_ = (!args.empty() && !args[0].empty()) || minimised_by_system;
  data_ = ChooseDataFolder(ports_.files, ports_.folders, ports_.codec, exe_path,
                           ports_.session.CopyId());
  for (std::size_t i = 0; i < stored_.size(); ++i) {
    stored_[i].file.path = data_.File(kListFileNames[i]);
  }
  settings_file_.path = data_.File(kSettingsFileName);

  // Only the copy that holds the instance marker touches the journal: another copy would show
  // the first one's windows and delete its journal.
  ClaimInstance();
  // What fell due since the last run, and the snoozes kept, are the first copy's: a second copy
  // started beside it would show again what the first one has shown.
  reminders.SetKeptOwner(first_copy_);
  if (first_copy_) {
    hiding.RecoverHiddenWindows(ports_.files, data_.File(kHiddenJournalName),
                                ports_.session.Boot());
  }

  LoadLists();
  LoadSettings();
  boxes_.ShowKept();

  // An entry whose combination another program holds shows unticked; one box names them all,
  // after the box of a second copy, whose every key the first copy holds. The boxes come once
  // the keys are held: the one on the data folder first, then these. A start into the
  // notification area (at logon) asks nothing: a balloon from the icon says it.
  const RefusedHotkeys refused = hotkeys.RegisterTicked();
  if (const std::string note = DataFolderNote(data_); !note.empty()) {
    ports_.dialogs.ShowMessage(note);
  }
  if (!first_copy_) ports_.dialogs.ShowMessage(kAlreadyRunning);
  presentation.balloon_undelivered = [this](const std::string& text) {
    ports_.dialogs.ShowMessage(text);
  };
  if (!refused.empty()) {
    if (start_minimised_) {
      presentation.SayInBalloon(refused.Message(true));
    } else {
      ports_.dialogs.ShowMessage(refused.Message(true));
    }
  }

  // A copy in the temporary folder goes away: no value may start it at the next logon.
  if (!data_.temporary) {
    SyncAutorunValue(ports_.registry, ports_.dialogs, exe_path, options.AutoRunCheckBox);
  }

  // From now on every change is written soon; a reminder changed may fall due before the tick
  // that was planned.
  for (StoredList& stored : stored_) stored.list->on_change = [this] { RequestSave(); };
  ListView3.on_change = [this] {
    reminders.ListChanged();
    RequestSave();
    PlanTick();
  };
  reminders.kept_changed = [this] {
    RequestSave();
    PlanTick();
  };
  hiding.lists_changed = [this] { RequestSave(); };
  hiding.hidden_changed = [this] { ports_.tray.SetTip(TrayTipText(hiding.HiddenWindowCount())); };
  hotkeys.fields_changed = [this] { RequestSave(); };
  presentation.retry_started = [this] { PlanTick(); };
  reminders.BeginTicks();
  PlanTick();
}

void TTavikHotKeyForm::ClaimInstance() {
  first_copy_ = ports_.session.ClaimInstance();
  if (!first_copy_) return;
  // The claim dies with its process, the atom does not: an atom found now was left by a copy
  // that was killed.
  for (int n = 0; n < kMaxStaleReferences; ++n) {
    const std::uint16_t stale = ports_.atoms.Find(kInstanceAtomName);
    if (stale == 0) break;
    ports_.atoms.Delete(stale);
  }
  InstanceAtom_ = ports_.atoms.Add(kInstanceAtomName);
}

void TTavikHotKeyForm::LoadLists() {
  for (StoredList& stored : stored_) {
    LoadedList loaded = LoadListView(ports_.files, stored.file.path, *stored.list, ports_.codec);
    switch (loaded.found) {
      case ListFound::kMissing:
        // The list keeps what the window's layout gives it (the built-in hotkeys, ticked), and
        // its file is written at the end at the latest.
        break;
      case ListFound::kLoaded:
        stored.unicode = loaded.unicode;
        stored.file.exists = true;
        stored.file.disk = std::move(loaded.bytes);
        stored.file.held = ListFileBytes(*stored.list, ports_.codec, stored.unicode);
        for (ListRow& row : stored.list->rows) row.checked = true;
        break;
      case ListFound::kUnreadable:
        stored.file.exists = true;
        stored.file.unreadable = true;
        ports_.dialogs.ShowError(loaded.error);
        break;
    }
    stored.saved_revision = stored.list->revision;
  }
}

void TTavikHotKeyForm::LoadSettings() {
  Settings settings = CollectSettings();
  std::string bytes;
  // A file that can't be read is never written over: it may be whole and only out of reach for
  // now, or hold text of a kind the program does not read.
  constexpr char kNotWrittenOver[] = "\n本次运行使用默认设置，不会覆盖该文件。";
  if (const auto failure = ports_.files.Read(settings_file_.path, bytes)) {
    if (!failure->missing) {
      settings_file_.exists = true;
      settings_file_.unreadable = true;
      ports_.dialogs.ShowError(FileErrorText(*failure, settings_file_.path) + kNotWrittenOver);
    }
  } else if (const auto lines = SettingsFileLines(bytes, ports_.codec)) {
    ParseSettingsLines(*lines, settings);
    settings_file_.exists = true;
    settings_file_.disk = std::move(bytes);
  } else {
    settings_file_.exists = true;
    settings_file_.unreadable = true;
    ports_.dialogs.ShowError("无法读取设置文件“" + settings_file_.path +
                             "”：它含有 NUL 字节，或者既不是 UTF-8 也不是 GBK 文本。" +
                             kNotWrittenOver);
  }
  ApplySettings(settings);
  settings_file_.held = FormatSettings(CollectSettings());
}

Settings TTavikHotKeyForm::CollectSettings() const {
  Settings settings;
  settings.options = options;
  settings.hotkey_fields = hotkeys.CaptureFields;
  settings.titles = hiding.ListBox1;
  settings.classes = hiding.ListBox2;
  settings.hotkeys_disabled = !hotkeys.Enabled();
  settings.reminder_formats = reminders.ListFormats();
  settings.window_place = window_place_;
  settings.reminders = reminders.Kept();
  // A refused entry stays ticked in the file: the user wants it, and the next start tries it.
  for (const ListRow& row : ListView1.rows) {
    if (!row.checked && !row.refused) settings.unticked.emplace_back(row.cells[0], row.cells[1]);
    if (!row.launch.IsDefault()) {
      settings.entry_options.push_back({row.cells[0], row.cells[1], row.launch});
    }
  }
  settings.kept = settings_kept_;
  return settings;
}

void TTavikHotKeyForm::ApplySettings(const Settings& settings) {
  options = settings.options;
  hotkeys.CaptureFields = settings.hotkey_fields;
  hiding.ListBox1 = settings.titles;
  hiding.ListBox2 = settings.classes;
  hotkeys.SetEnabled(!settings.hotkeys_disabled);
  reminders.SetListFormats(settings.reminder_formats);
  reminders.Restore(settings.reminders);
  window_place_ = settings.window_place;
  settings_kept_ = settings.kept;
  UntickListed(settings.unticked);
  ApplyEntryChoices(settings.entry_options);
}

void TTavikHotKeyForm::UntickListed(std::vector<std::pair<std::string, std::string>> unticked) {
  for (ListRow& row : ListView1.rows) {
    const auto found =
        std::find(unticked.begin(), unticked.end(), std::pair{row.cells[0], row.cells[1]});
    if (found == unticked.end()) continue;
    row.checked = false;
    unticked.erase(found);
  }
}

void TTavikHotKeyForm::ApplyEntryChoices(std::vector<EntryChoice> choices) {
  for (ListRow& row : ListView1.rows) {
    const auto found = std::find_if(choices.begin(), choices.end(), [&](const EntryChoice& c) {
      return c.keys == row.cells[0] && c.target == row.cells[1];
    });
    if (found == choices.end()) {
      row.launch = {};
      continue;
    }
    row.launch = found->options;
    choices.erase(found);
  }
}

void TTavikHotKeyForm::AutoRunCheckBoxClick() {
  if (!data_.temporary) {
    SyncAutorunValue(ports_.registry, ports_.dialogs, exe_path_, options.AutoRunCheckBox);
  }
  RequestSave();
}

void TTavikHotKeyForm::ClockCheckBoxClick() {
  if (options.ClockCheckBox) {
    ports_.clock.Show();
  } else {
    ports_.clock.Hide();
  }
  RequestSave();
  PlanTick();  // the full hour matters only with the clock on
}

void TTavikHotKeyForm::WindowMoved(ScreenPoint place) {
  if (window_place_ == place) return;
  window_place_ = place;
  RequestSave();
}

void TTavikHotKeyForm::HotKeyPressed(int id) {
  if (destroyed_ || session_ending_) return;
  dispatch.WMHotKey(id);
}

void TTavikHotKeyForm::Timer2Timer() {
  if (destroyed_ || session_ending_) return;
  const TickSeconds seconds = reminders.Advance();
  // The next tick is planned before anything fires: a reminder's box runs a nested loop, and
  // ticks go on in it.
  PlanTick();
  if (reminders.Timer1Enabled()) reminders.Timer1Timer();
  presentation.TrayTimer();
  // The full hour slides the clock down with its chime, but not over a film, a game or a
  // presentation, and never late for an hour that a gap jumped over.
  if (options.ClockCheckBox && FullHourDue(seconds) && !ports_.desktop.FullScreenInFront()) {
    ports_.clock.StartSlide();
  }
  reminders.Scan(seconds);
}

void TTavikHotKeyForm::PlanTick() {
  if (destroyed_) return;
  const LocalTime now = ports_.time.Now();
  std::int64_t next = reminders.NextTick(now, options.ClockCheckBox);
  if (presentation.TrayRetryPending()) next = WallSeconds(now) + 1;
  ports_.window.StartTickAt(LocalTimeAt(next));
}

void TTavikHotKeyForm::RequestSave() {
  if (destroyed_) return;
  if (saving_) {
    save_again_ = true;
    return;
  }
  if (save_timer_running_) return;  // the changes of a burst go with the first one's write
  save_timer_running_ = true;
  ports_.window.StartSaveTimer(kSaveDelayMs);
}

void TTavikHotKeyForm::SaveTimer() {
  save_timer_running_ = false;
  if (!destroyed_) SaveChanged(false);
}

void TTavikHotKeyForm::SaveChanged(bool at_end) {
  // Nothing is tried where nothing can be written: the start has said so once.
  if (!data_.writable) return;
  if (saving_) {
    // Inside the error box of a save that is under way: that save goes on when the box closes.
    save_again_ = true;
    return;
  }
  saving_ = true;
  for (StoredList& stored : stored_) SaveList(stored, at_end);
  SaveSettings();
  saving_ = false;
  if (std::exchange(check_again_, false)) DataFolderChanged();
  if (!std::exchange(save_again_, false)) return;
  // What changed meanwhile, or the end that came meanwhile, is written now.
  if (destroyed_) {
    SaveChanged(true);
  } else {
    RequestSave();
  }
}

void TTavikHotKeyForm::SaveList(StoredList& stored, bool at_end) {
  const std::uint64_t revision = stored.list->revision;
  const bool changed = revision != stored.saved_revision;
  // A list whose file is missing gets its file at the end, so that the built-in hotkeys are
  // there to edit; it holds nothing the user changed, so a failure says nothing.
  const bool missing_at_end = at_end && !stored.file.exists;
  if (!changed && !missing_at_end) return;
  // The reminders' time texts that only an older format reads go into the file in today's
  // formats; the rows take them once the file holds them.
  std::optional<TimeTextRewrite> rewrite;
  std::optional<ReportList> rewritten;
  if (stored.list == &ListView3) {
    rewrite = reminders.TimeTextsForWriting();
    if (!rewrite->texts.empty()) rewritten = reminders.Rewritten(*rewrite);
  }
  const std::string bytes =
      ListFileBytes(rewritten ? *rewritten : *stored.list, ports_.codec, stored.unicode);
  const auto written = [&] {
    stored.saved_revision = revision;
    if (rewrite) reminders.TimeTextsWritten(*rewrite);
  };
  if (stored.file.unreadable) {
    if (!stored.beside.path.empty() || !stored.list->rows.empty()) {
      if (KeepBeside(stored.file, stored.beside, bytes, "列表")) written();
    }
    return;
  }
  if (stored.file.exists && bytes == stored.file.held) {
    written();
    return;
  }
  // Never blindly over what another writer put there since this run read or wrote the file.
  // This run's version then goes beside it, its time texts as they are written there; the rows
  // are the file's from then on.
  std::string on_disk;
  if (CheckOnDisk(ports_.files, stored.file, on_disk) == OnDisk::kChanged) {
    if (changed) KeepBoth(stored, bytes, on_disk);
    return;
  }
  if (!changed) {
    if (!ports_.files.Replace(stored.file.path, bytes)) {
      stored.file.exists = true;
      stored.file.held = stored.file.disk = bytes;
      written();
    }
    return;
  }
  if (Keep(stored.file, bytes)) written();
}

void TTavikHotKeyForm::SaveSettings() {
  std::string bytes = FormatSettings(CollectSettings());
  if (bytes == settings_file_.held) return;
  if (settings_file_.unreadable) {
    KeepBeside(settings_file_, settings_beside_, bytes, "设置");
    return;
  }
  std::string on_disk;
  if (CheckOnDisk(ports_.files, settings_file_, on_disk) == OnDisk::kChanged) {
    // What the other writer changed is taken, what this run changed stays.
    if (!TakeSettings(on_disk)) return;
    bytes = FormatSettings(CollectSettings());
    if (bytes == settings_file_.held) return;
  }
  Keep(settings_file_, bytes);
}

bool TTavikHotKeyForm::Keep(KeptFile& file, const std::string& bytes) {
  if (file.exists && bytes == file.held) return true;
  if (const auto failure = ports_.files.Replace(file.path, bytes)) {
    if (!std::exchange(file.failure_reported, true)) {
      ports_.dialogs.ShowError(FileErrorText(*failure, file.path));
    }
    return false;
  }
  file.held = file.disk = bytes;
  file.exists = true;
  file.failure_reported = false;
  return true;
}

bool TTavikHotKeyForm::KeepBeside(const KeptFile& file, KeptFile& beside, const std::string& bytes,
                                  const char* what) {
  if (beside.path.empty()) beside.path = RecoveryFileFor(ports_.files, file.path);
  const bool first = !beside.exists;
  if (!Keep(beside, bytes)) return false;
  if (first) {
    ports_.dialogs.ShowError("无法替换文件“" + file.path + "”：启动时未能读取它。本次对" + what +
                             "的修改保存在“" + beside.path + "”。");
  }
  return true;
}

void TTavikHotKeyForm::OpenFailed(const std::string& file, const std::string& reason) {
  if (destroyed_) return;
  failed_opens_.push_back("无法打开“" + file + "”：" + reason);
  // A failure that comes while the box is open is said in the next one.
  if (std::exchange(showing_failed_opens_, true)) return;
  while (!failed_opens_.empty()) {
    std::string text;
    for (const std::string& line : std::exchange(failed_opens_, {})) {
      if (!text.empty()) text += '\n';
      text += line;
    }
    ports_.dialogs.ShowError(text);
  }
  showing_failed_opens_ = false;
}

void TTavikHotKeyForm::BitBtn2Click() {
  const std::string help = FolderOf(exe_path_) + kHelpFileName;
  if (ports_.files.IsFile(help)) {
    ports_.shell.Open({help});
  } else {
    ports_.dialogs.ShowMessage(kNoHelpFile);
  }
}

void TTavikHotKeyForm::HomepageLabelClick(const std::string& address) {
  ports_.shell.Open({address});
}

void TTavikHotKeyForm::EmailLabelClick(const std::string& address) {
  ports_.shell.Open({"mailto:" + address});
}

void TTavikHotKeyForm::FormShow() {
  shown_ = true;
  ports_.window.DisableSystemClose();
  if (options.ClockCheckBox) ports_.clock.Show();
}

void TTavikHotKeyForm::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // Neither a tick nor a key pressed during an error box below may hide windows again or start
  // a program.
  ports_.window.StopTimers();
  save_timer_running_ = false;
  hotkeys.table.ReleaseAll();
  hiding.ShowAllHidden();
  reminders.EndTicks();
  SaveChanged(true);
  ports_.tray.Delete();
  if (InstanceAtom_ != 0) ports_.atoms.Delete(InstanceAtom_);
  InstanceAtom_ = 0;
}

}  // namespace tavik
