// The main window's state and its start and shutdown order. The Windows main window is the view
// of this object: it shows its lists and routes its events here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/report_list.h"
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

// The data directory beside an executable ("C:\Tools\hk.exe" gives "C:\Tools\data").
std::string DataDirectoryOf(const std::string& exe_path);

class TTavikHotKeyForm : private ProgramPresence, private ReminderWindow, private ShowHandler {
 public:
  explicit TTavikHotKeyForm(const Ports& ports);

  // Prepares everything at start, before the window is shown. `args` are the command-line
  // arguments after the program name.
  void FormCreate(const std::string& exe_path, const std::vector<std::string>& args);
  // Runs each time the main window's visible state turns on.
  void FormShow() override;
  // Runs when the main window is closed (not when the program ends from the tray menu).
  void FormClose();
  // Saves the lists and releases what the program holds; runs once, later calls do nothing.
  void FormDestroy();

  // The program starts in the notification area instead of showing the main window.
  bool StartMinimised() const { return start_minimised_; }
  const std::string& HotKeyFile() const { return HotKeyFile_; }
  const std::string& FavFile() const { return FavFile_; }
  const std::string& AlarmFile() const { return AlarmFile_; }
  std::uint16_t InstanceAtom() const { return InstanceAtom_; }
  // FormShow has run: the close box, the system menu's Close and Alt+F4 do nothing from now on.
  bool Shown() const { return shown_; }
  // The option box "显示时钟" was clicked: the clock follows it.
  void ClockCheckBoxClick();
  // A click on a column header of one of the three lists: sorts it by that column.
  void ColumnClick(ReportList& list, std::size_t column) { SortColumn(list, column, ports_.codec); }
  // The timer that runs once a second for the program's whole life.
  void Timer2Timer();
  // "帮助": opens the help file beside the executable with the shell, or says it is missing.
  void BitBtn2Click();
  // The link labels of the options page: the homepage in the browser, a new mail to the address.
  void HomepageLabelClick(const std::string& address);
  void EmailLabelClick(const std::string& address);

  ReportList ListView1{2};  // hotkeys: hotkey text, target
  ReportList ListView2{2};  // favourites: alias, path
  ReportList ListView3{5};  // reminders: time, period, repeat count, message, program
  Options options;
  HotkeyList hotkeys;         // the hotkey page's handlers and the registrations
  WindowHider hiding;         // the hide actions, the title and class lists
  HotkeyDispatch dispatch;    // what a pressed hotkey does
  Favourites favourites;      // the favourites page's handlers
  ReminderList reminders;     // the reminder page's handlers and the one-second scan
  Presentation presentation;  // shown, in the notification area, or fully hidden

 private:
  struct StoredList {
    ReportList* list;
    std::string* file;
    bool unreadable = false;  // its file exists but could not be read: never write over it
  };

  // What hiding and a due reminder do to the program's own presence.
  void MinimiseProgram() override { presentation.AllWindowsHidden(options.AppHideCheckBox); }
  void ProgramBack() override { presentation.WindowsRestored(options.AppHideCheckBox); }
  void ShowReminderPage() override { presentation.ReminderFired(); }

  void LoadLists();
  void SaveLists();

  Ports ports_;
  std::string exe_path_;
  std::string HotKeyFile_, FavFile_, AlarmFile_;
  std::array<StoredList, 3> stored_;
  std::uint16_t InstanceAtom_ = 0;
  bool start_minimised_ = false;
  bool destroyed_ = false;
  bool shown_ = false;
};

}  // namespace tavik
