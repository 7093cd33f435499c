#include "app/hotkey_form.h"

#include <system_error>
#include <utility>

#include "app/autorun.h"
#include "app/list_file.h"

namespace tavik {

std::string DataDirectoryOf(const std::string& exe_path) {
  const std::size_t slash = exe_path.find_last_of("\\/");
  return (slash == std::string::npos ? std::string() : exe_path.substr(0, slash + 1)) + "data";
}

TTavikHotKeyForm::TTavikHotKeyForm(const Ports& ports, Desktop& desktop)
    : hotkeys(ListView1, ports.atoms, ports.hotkeys, ports.dialogs),
      hiding(desktop, ports.dialogs, ports.tray, *this, options),
      dispatch(ListView1, ports.shell, ports.window, hiding),
      ports_(ports),
      stored_{{{&ListView1, &HotKeyFile_}, {&ListView2, &FavFile_}, {&ListView3, &AlarmFile_}}} {
  static constexpr std::pair<const char*, const char*> kBuiltIn[] = {
      {"Ctrl+F1", "隐藏所有窗口"},     {"Ctrl+F2", "隐藏活动窗口"}, {"Ctrl+F3", "隐藏指定标题窗口"},
      {"Ctrl+F4", "隐藏指定类型窗口"}, {"Ctrl+N", "记事本"},        {"Ctrl+F5", "本程序快捷键"}};
  for (const auto& [keys, target] : kBuiltIn) ListView1.AddRow({keys, target}, true);
}

void TTavikHotKeyForm::FormCreate(const std::string& exe_path,
                                  const std::vector<std::string>& args) {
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

void TTavikHotKeyForm::FormShow() {
  ports_.window.DisableSystemClose();
  ports_.clock.Show();
}

void TTavikHotKeyForm::FormClose() {
  if (!options.AutoRunCheckBox) DeleteAutorunValue(ports_.registry);
}

void TTavikHotKeyForm::SaveLists() {
  for (const StoredList& stored : stored_) {
    if (stored.unreadable) continue;
    std::string error;
    if (!SaveListView(PathFromUtf8(*stored.file), *stored.list, ports_.codec, error)) {
      ports_.dialogs.ShowError(error);
    }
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
