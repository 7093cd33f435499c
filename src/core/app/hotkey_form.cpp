#include "app/hotkey_form.h"

#include <system_error>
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
      dispatch(ListView1, ports.shell, ports.window, hiding),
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
  std::error_code ignored;  // a folder that can't be made shows up when the lists are saved
  std::filesystem::create_directory(PathFromUtf8(data_dir), ignored);
  const char separator = exe_path.find('\\') != std::string::npos ? '\\' : '/';
  HotKeyFile_ = data_dir + separator + "HotKey.txt";
  FavFile_ = data_dir + separator + "Fav.txt";
  AlarmFile_ = data_dir + separator + "Alarm.txt";
  hiding.RecoverHiddenWindows(data_dir + separator + kHiddenJournalName);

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
    const std::filesystem::path file = PathFromUtf8(*stored.file);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) continue;
    std::string error;
    if (!LoadListView(file, *stored.list, ports_.codec, error)) {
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
  std::error_code ec;
  if (std::filesystem::is_regular_file(PathFromUtf8(help), ec)) {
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
std::filesystem::path RecoveryFileFor(const std::filesystem::path& file) {
  std::filesystem::path candidate;
  std::error_code ec;
  for (int n = 1;; ++n) {
    candidate = file.parent_path() / file.stem();
    candidate += n == 1 ? std::string(".recovered") : ".recovered-" + std::to_string(n);
    candidate += file.extension();
    if (!std::filesystem::exists(candidate, ec)) return candidate;
  }
}

}  // namespace

void TTavikHotKeyForm::SaveLists() {
  for (const StoredList& stored : stored_) {
    const std::filesystem::path file = PathFromUtf8(*stored.file);
    std::string error;
    if (!stored.unreadable) {
      if (!SaveListView(file, *stored.list, ports_.codec, error)) {
        ports_.dialogs.ShowError(error);
      }
      continue;
    }
    // Its file could not be read at start: it is never written over, but what the user put
    // into the list during this run goes into a new file beside it.
    if (stored.list->rows.empty()) continue;
    const std::filesystem::path recovery = RecoveryFileFor(file);
    if (!SaveListView(recovery, *stored.list, ports_.codec, error)) {
      ports_.dialogs.ShowError(error);
      continue;
    }
    ports_.dialogs.ShowError("无法替换文件“" + *stored.file +
                             "”：启动时未能读取它。本次的列表已保存到“" + PathToUtf8(recovery) +
                             "”。");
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
