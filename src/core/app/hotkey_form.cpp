#include "app/hotkey_form.h"

#include <utility>

#include "app/autorun.h"
#include "app/list_file.h"
#include "hotkeys/actions.h"

namespace tavik {

namespace {

// The executable's folder with its final separator ("C:\Tools\hk.exe" gives "C:\Tools\").
std::string FolderOf(const std::string& exe_path) {
  const std::size_t slash = exe_path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : exe_path.substr(0, slash + 1);
}

}  // namespace

std::string DataDirectoryOf(const std::string& exe_path) {
  return FolderOf(exe_path) + "data";
}

TTavikHotKeyForm::TTavikHotKeyForm(const Ports& ports)
    : hotkeys(ListView1, ports.atoms, ports.hotkeys, ports.dialogs),
      hiding(ports.desktop, ports.dialogs, *this, options),
      dispatch(ListView1, ports.shell, ports.folders, ports.window, hiding),
      favourites(ListView2, ports.dialogs, ports.shell),
      reminders(ListView3, {ports.time, ports.locale, ports.dialogs, ports.information, *this,
                            ports.shell, ports.clock}),
      presentation(ports.presentation, ports.tray, ports.clock, *this),
      ports_(ports),
      stored_{{{&ListView1, &HotKeyFile_}, {&ListView2, &FavFile_}, {&ListView3, &AlarmFile_}}} {
  static constexpr std::pair<const char*, Action> kBuiltIn[] = {
      {"Ctrl+F1", Action::kHideAll},   {"Ctrl+F2", Action::kHideActive},
      {"Ctrl+F3", Action::kHideTitle}, {"Ctrl+F4", Action::kHideClass},
      {"Ctrl+N", Action::kNotepad},    {"Ctrl+F5", Action::kShowMain}};
  for (const auto& [keys, action] : kBuiltIn) ListView1.AddRow({keys, ActionName(action)}, true);
}

void TTavikHotKeyForm::FormCreate(const std::string& exe_path,
                                  const std::vector<std::string>& args) {
  exe_path_ = exe_path;
  const std::string data_dir = DataDirectoryOf(exe_path);
  ports_.files.CreateFolder(data_dir);  // a folder that can't be made shows when lists are saved
  const char separator = exe_path.find('\\') != std::string::npos ? '\\' : '/';
  HotKeyFile_ = data_dir + separator + "HotKey.txt";
  FavFile_ = data_dir + separator + "Fav.txt";
  AlarmFile_ = data_dir + separator + "Alarm.txt";
  hiding.RecoverHiddenWindows(ports_.files, data_dir + separator + kHiddenJournalName);

  LoadLists();

  for (std::size_t i = 0; i < ListView1.rows.size(); ++i) {
    ListView1.rows[i].checked = true;
    hotkeys.table.RegisterEntryHotKey(i);
  }

  if (ports_.atoms.Find(kInstanceAtomName) != 0) {
    ports_.dialogs.ShowMessage(kAlreadyRunning);
  } else {
    InstanceAtom_ = ports_.atoms.Add(kInstanceAtomName);
  }

  start_minimised_ = !args.empty() && !args[0].empty();

  WriteAutorunValue(ports_.registry, ports_.dialogs, exe_path);
}

void TTavikHotKeyForm::LoadLists() {
  for (StoredList& stored : stored_) {
    if (!ports_.files.Exists(*stored.file)) continue;
    std::string error;
    if (!LoadListView(ports_.files, *stored.file, *stored.list, ports_.codec, error)) {
      stored.unreadable = true;
      ports_.dialogs.ShowError(error);
    }
  }
}

void TTavikHotKeyForm::ClockCheckBoxClick() {
  if (options.ClockCheckBox) {
    ports_.clock.Show();
  } else {
    ports_.clock.Hide();
  }
}

void TTavikHotKeyForm::Timer2Timer() {
  reminders.Timer2Timer(options.ClockCheckBox);
  presentation.TrayTimer();
}

void TTavikHotKeyForm::BitBtn2Click() {
  const std::string help = FolderOf(exe_path_) + kHelpFileName;
  if (ports_.files.IsFile(help)) {
    ports_.shell.Open(help, {});
  } else {
    ports_.dialogs.ShowMessage(kNoHelpFile);
  }
}

void TTavikHotKeyForm::HomepageLabelClick(const std::string& address) {
  ports_.shell.Open(address, {});
}

void TTavikHotKeyForm::EmailLabelClick(const std::string& address) {
  ports_.shell.Open("mailto:" + address, {});
}

void TTavikHotKeyForm::FormShow() {
  shown_ = true;
  ports_.window.DisableSystemClose();
  ports_.clock.Show();
}

void TTavikHotKeyForm::FormClose() {
  if (!options.AutoRunCheckBox) DeleteAutorunValue(ports_.registry);
}

namespace {

// A file beside `file` that does not exist yet: "Fav.txt" gives "Fav.recovered.txt", then
// "Fav.recovered-2.txt" and so on.
std::string RecoveryFileFor(FileSystem& files, const std::string& file) {
  const std::size_t dot = file.rfind('.');
  const std::string stem = file.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : file.substr(dot);
  for (int n = 1;; ++n) {
    const std::string candidate =
        stem + (n == 1 ? std::string(".recovered") : ".recovered-" + std::to_string(n)) + extension;
    if (!files.Exists(candidate)) return candidate;
  }
}

}  // namespace

void TTavikHotKeyForm::SaveLists() {
  for (const StoredList& stored : stored_) {
    std::string error;
    if (!stored.unreadable) {
      if (!SaveListView(ports_.files, *stored.file, *stored.list, ports_.codec, error)) {
        ports_.dialogs.ShowError(error);
      }
      continue;
    }
    // Its file could not be read at start: it is never written over, but what the user put
    // into the list during this run goes into a new file beside it.
    if (stored.list->rows.empty()) continue;
    const std::string recovery = RecoveryFileFor(ports_.files, *stored.file);
    if (!SaveListView(ports_.files, recovery, *stored.list, ports_.codec, error)) {
      ports_.dialogs.ShowError(error);
      continue;
    }
    ports_.dialogs.ShowError("无法替换文件“" + *stored.file +
                             "”：启动时未能读取它。本次的列表已保存到“" + recovery + "”。");
  }
}

void TTavikHotKeyForm::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  hiding.ShowAllHidden();
  SaveLists();
  hotkeys.table.ReleaseAll();
  ports_.tray.Delete();
  if (InstanceAtom_ != 0) ports_.atoms.Delete(InstanceAtom_);
  InstanceAtom_ = 0;
}

}  // namespace tavik
