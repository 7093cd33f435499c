// The main window's state and its start and shutdown order. The Windows main window is the view
// of this object: it shows its lists and routes its events here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/backup.h"
#include "app/data_folder.h"
#include "app/kept_file.h"
#include "app/session_end.h"
#include "app/settings.h"
#include "base/options.h"
#include "base/report_list.h"
#include "favourites/favourites.h"
#include "hiding/window_hider.h"
#include "hotkeys/dispatch.h"
#include "hotkeys/hotkey_list.h"
#include "ports.h"
#include "reminders/reminder_list.h"
#include "ui/presentation.h"
#include "ui/sort.h"

namespace tavik {

inline constexpr char kInstanceAtomName[] = "TavikHotKey";
inline constexpr char kAlreadyRunning[] = "程序已经运行";
// The journal of the windows the program holds hidden, in the data directory.
inline constexpr char kHiddenJournalName[] = "HiddenWindows.txt";
// The help file beside the executable, and what "帮助" says when it is missing.
inline constexpr char kHelpFileName[] = "Help.chm";
inline constexpr char kNoHelpFile[] = "未找到帮助文件，请到方页查找";
// A change is written this long after it was made; the changes made meanwhile go with it.
inline constexpr int kSaveDelayMs = 500;

class TTavikHotKeyForm : private ProgramPresence, private ReminderWindow, private ShowHandler {
  // Before the subsystems, which open their boxes through it.
  KeptBoxes boxes_;

 public:
  explicit TTavikHotKeyForm(const Ports& ports);

  // Prepares everything at start, before the window is shown. `args` are the command-line
  // arguments after the program name; `minimised_by_system`: the system asked for the start
  // minimised (a shortcut set to run minimised).
  void FormCreate(const std::string& exe_path, const std::vector<std::string>& args,
                  bool minimised_by_system = false);
  // Runs each time the main window's visible state turns on.
  void FormShow() override;
  // The orderly end: stops the timers and withdraws the hotkeys, so that nothing can hide
  // windows or start a program any more, shows the hidden windows, writes what has not been
  // written, and releases what the program holds. Runs once; later calls do nothing.
  void FormDestroy();

  // Windows asks whether the session may end: every hidden window is shown and what is pending
  // written before the answer (yes); from now on nothing opens a box or asks (session_end.h),
  // hides a window, fires a reminder or reads the data folder again.
  bool QueryEndSession();
  // The session ends (then the orderly end runs, quietly, and the process is to end), or was
  // called off (then the program goes on as before).
  void EndSession(bool ending);

  // The program starts in the notification area instead of showing the main window: a
  // non-empty first argument ("/load" at logon), or the system's request.
  bool StartMinimised() const { return start_minimised_; }
  const std::string& HotKeyFile() const { return stored_[0].file.path; }
  const std::string& FavFile() const { return stored_[1].file.path; }
  const std::string& AlarmFile() const { return stored_[2].file.path; }
  const std::string& SettingsFile() const { return settings_file_.path; }
  // Where the lists and the settings live, as chosen at start.
  const DataFolder& Data() const { return data_; }
  std::uint16_t InstanceAtom() const { return InstanceAtom_; }
  // This copy found no other one running: it holds the instance marker and the journal.
  bool FirstCopy() const { return first_copy_; }
  // FormShow has run: the close box, the system menu's Close and Alt+F4 do nothing from now on.
  bool Shown() const { return shown_; }
  // The option box "开机自动运行" was clicked: the autorun value follows it at once.
  void AutoRunCheckBoxClick();
  // The option box "显示时钟" was clicked: the clock follows it.
  void ClockCheckBoxClick();
  // Any option box was clicked.
  void OptionsChanged() { RequestSave(); }
  // Where the user left the main window (its top left corner), kept in the settings file; none
  // until the user first moves it.
  const std::optional<ScreenPoint>& WindowPlace() const { return window_place_; }
  // The user has moved the main window there.
  void WindowMoved(ScreenPoint place);
  // A click on a column header of one of the three lists: sorts it by that column.
  void ColumnClick(ReportList& list, std::size_t column) { SortColumn(list, column, ports_.codec); }
  // The hotkey message; nothing runs once the end has begun.
  void HotKeyPressed(unsigned modifier_flags, unsigned key);
  // The tick, on the second: the reminder scan, the clock's full hour, the page's current time,
  // the tray icon's retries. It comes each second only while something needs every second (the
  // reminder page's time shows, the shell refuses the tray icon); otherwise at the next second at
  // which a reminder can fall due, the next full hour while the clock is on, or an hour on.
  void Timer2Timer();
  // The clock was set, or the computer woke from sleep: a tick now, which fires what fell due
  // meanwhile, and a new plan.
  void TimeChanged() { Timer2Timer(); }
  // Plans the next tick anew: something that decides it has changed (the reminder page was
  // turned to or away from, the user's formats changed).
  void PlanTick();
  // The save timer, StartSaveTimer's one tick: writes the lists and the settings that changed.
  void SaveTimer();
  // "帮助": opens the help file beside the executable with the shell, or says it is missing.
  void BitBtn2Click();
  // "导出设置…": writes the three lists and the settings into the backup file `path` that the
  // user chose, and says what it holds.
  void ExportSettings(const std::string& path);
  // "导入设置…": reads the backup file `path`, says what it holds and asks; on Yes it replaces
  // the lists and the settings, keeps the files it replaced beside them (*.before-import.*),
  // registers the hotkeys anew and applies the settings; `data_reloaded` shows it all. A file
  // that is no backup is refused and changes nothing. True when it replaced everything.
  bool ImportSettings(const std::string& path);
  // The link labels of the options page: the homepage in the browser, a new mail to the address.
  void HomepageLabelClick(const std::string& address);
  void EmailLabelClick(const std::string& address);
  // The data folder's link on the options page: opens the folder.
  void DataFolderLabelClick() { ports_.shell.Open(data_.path, {}); }
  // Something in the data folder changed: a list or the settings that another writer (a second
  // copy, an editor) changed are read again, unless this run has a change of its own to write;
  // its save then keeps both. During a session end nothing is read again until it is called off.
  void DataFolderChanged();
  // Runs after lists or settings were read again from their files, or an import replaced them:
  // the views show them anew.
  std::function<void()> data_reloaded;

  ReportList ListView1{2};  // hotkeys: hotkey text, target
  ReportList ListView2{2};  // favourites: alias, path
  ReportList ListView3{5};  // reminders: time, period, repeat count, message, program
  Options options;
  HotkeyList hotkeys;         // the hotkey page's handlers and the registrations
  WindowHider hiding;         // the hide actions, the title and class lists
  HotkeyDispatch dispatch;    // what a pressed hotkey does
  Favourites favourites;      // the favourites page's handlers
  ReminderList reminders;     // the reminder page's handlers and the scan of the tick
  Presentation presentation;  // shown, in the notification area, or fully hidden

 private:
  struct StoredList {
    ReportList* list = nullptr;
    KeptFile file;
    bool unicode = false;              // kept in UTF-8, as it was read
    std::uint64_t saved_revision = 0;  // the list's revision that the file holds
    KeptFile beside;                   // an unreadable file's stand-in for this run's edits
  };

  // What hiding and a due reminder do to the program's own presence.
  void MinimiseProgram() override { presentation.AllWindowsHidden(options.AppHideCheckBox); }
  void ProgramBack() override { presentation.WindowsRestored(options.AppHideCheckBox); }
  void MainWindowHidden() override { presentation.MainWindowHidden(); }
  void MainWindowBack() override { presentation.MainWindowBack(); }
  bool ProgramHidden() const override {
    return presentation.state() == Presentation::State::kFullyHidden;
  }
  void ShowReminderPage() override { presentation.ReminderFired(); }

  void ClaimInstance();
  void LoadLists();
  void LoadSettings();
  Settings CollectSettings() const;
  void ApplySettings(const Settings& settings);
  // Unticks the hotkey entries that the settings list as unticked, each once.
  void UntickListed(std::vector<std::pair<std::string, std::string>> unticked);
  // Settings read again while the program runs: what they change takes effect.
  void ApplyRunning(const Settings& settings);
  // The options changed from `before` without a click (read again, imported): the clock and the
  // autorun value follow them.
  void OptionsTakeEffect(const Options& before);
  // Something the program keeps has changed: the save timer runs soon.
  void RequestSave();
  // Writes the lists and the settings that changed; at the end also the lists whose files are
  // missing.
  void SaveChanged(bool at_end);
  void SaveList(StoredList& stored, bool at_end);
  void SaveSettings();
  // Writes `bytes` unless the file holds them; the first failure of a series is reported.
  bool Keep(KeptFile& file, const std::string& bytes);
  // A file that could not be read at start is never written over: what this run changes goes
  // into a new file beside it, which the first such write names in a box. False when nothing
  // was written.
  bool KeepBeside(const KeptFile& file, KeptFile& beside, const std::string& bytes,
                  const char* what);
  // Another writer changed the list's file while this run changed the list: this run's version
  // goes beside it, the list is read again from the file, and a box names both.
  void KeepBoth(StoredList& stored, const std::string& bytes, const std::string& on_disk);
  // Shows what the file now holds; false when it holds no list text.
  bool ReloadList(StoredList& stored, const std::string& bytes);
  // Takes the settings file's new text: what this run changed since it last read or wrote the
  // file stays, the rest comes from the file; where both changed a setting, the file's wins and
  // this run's whole version goes beside, named in a box. False when it holds no text.
  bool TakeSettings(const std::string& on_disk);
  // The backup of what the program keeps now, as the files would hold it.
  Backup CollectBackup();
  // Before an import: each file it replaces is copied to its *.before-import.* name (a missing
  // one's old copy is removed). False, with the error said, when a file can't be read or copied:
  // nothing is replaced then.
  bool KeepBeforeImport();

  Ports ports_;
  std::string exe_path_;
  DataFolder data_;
  std::array<StoredList, 3> stored_;
  KeptFile settings_file_;
  KeptFile settings_beside_;  // an unreadable settings file's stand-in for this run's changes
  KeptLines settings_kept_;   // the lines of the settings file that the program does not know
  std::uint16_t InstanceAtom_ = 0;
  std::optional<ScreenPoint> window_place_;
  bool first_copy_ = false;
  bool start_minimised_ = false;
  bool destroyed_ = false;
  bool session_ending_ = false;  // between Windows' question and the end, or its calling off
  bool shown_ = false;
  bool save_timer_running_ = false;
  bool saving_ = false;      // a save is under way (its error box runs a nested loop)
  bool save_again_ = false;  // something changed while it was
  bool check_again_ = false;  // the data folder changed while it was, or in a session end
};

}  // namespace tavik
