// Window hiding: the four hide actions hide windows of the desktop and remember them, the next
// press shows every remembered window again. Also the title and class lists of the hide-keys
// page, and the class picker's list.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/options.h"
#include "hiding/hidden_journal.h"
#include "hotkeys/dispatch.h"
#include "ports/desktop.h"
#include "ports/dialogs.h"
#include "ports/files.h"

namespace tavik {

inline constexpr char kAlreadyAdded[] = "已经添加!";
inline constexpr char kTaskbarClass[] = "Shell_TrayWnd";
inline constexpr char kDesktopClass[] = "Progman";
inline constexpr char kNotifyAreaClass[] = "TrayNotifyWnd";

// Whether two texts are equal when letter case is ignored: the Latin letters, also in their
// accented and full-width forms, and the Greek and Cyrillic ones.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The program's own presence on screen, as hide-all and the restore change it.
class ProgramPresence {
 public:
  virtual ~ProgramPresence() = default;
  // Hide-all ends with the program gone too: minimised, without taskbar button and tray icon.
  virtual void MinimiseProgram() = 0;
  // A restore gives the program its tray icon back.
  virtual void ProgramBack() = 0;
  // A hide took the main window itself (it was in front, or its title or class matched): the
  // program leaves the screen in its own way, so that window, taskbar button and tray icon
  // keep agreeing.
  virtual void MainWindowHidden() = 0;
  // The restore brings the main window back, shown.
  virtual void MainWindowBack() = 0;
};

class WindowHider : public HideActions {
 public:
  WindowHider(Desktop& desktop, Dialogs& dialogs, ProgramPresence& presence, const Options& options)
      : desktop_(desktop), dialogs_(dialogs), presence_(presence), options_(options) {}

  // The main window, which hide-all spares.
  void SetMainWindow(WindowHandle window) { main_window_ = window; }

  // At start, in the copy that holds the instance marker: shows the windows that a run which
  // ended without showing them left hidden in this run of Windows, as far as they are still the
  // same windows, and keeps the journal in `journal_file` (a UTF-8 path) from now on. A copy
  // that does not call it keeps no journal.
  void RecoverHiddenWindows(FileSystem& files, const std::string& journal_file,
                            const BootStamp& boot);

  // Remembers the window in the next slot, then hides it.
  void HideWindow(WindowHandle window);
  // Mode 0 hides all windows, 1 the active one, 2 those whose title contains an entry of the
  // title list, 3 those whose class name contains an entry of the class list.
  void HideWindows(int mode) override;
  // Shows every remembered window, gives the program its tray icon back (as the options say)
  // and brings the window back to the front that was there when the latest hide began.
  void RestoreWindows() override;
  // Shows every remembered window but the main window, and nothing more: for the program's end.
  void ShowAllHidden();

  std::size_t HiddenCount() const { return hidden_.size(); }
  const std::vector<HiddenWindow>& HiddenWindows() const { return hidden_; }
  WindowHandle LastForeground() const { return LastForeground_; }

  // The buttons of the hide-keys page with the text of the title edit or the class picker, or
  // the selected entry of the list.
  void AddTitleBtnClick(const std::string& text);
  void DelTitleBtnClick(std::optional<std::size_t> selected);
  void AddClassBtnClick(const std::string& text);
  void DelClassBtnClick(std::optional<std::size_t> selected);
  // The class picker's list as it drops down: the distinct class names of the visible top-level
  // windows, top first, each as it is first spelt.
  std::vector<std::string> ComboBox3DropDown();

  std::vector<std::string> ListBox1{"explorer", ":\\"};  // titles
  std::vector<std::string> ListBox2{"IEFrame"};          // classes
  // Runs after the buttons changed the title or the class list.
  std::function<void()> lists_changed;

 private:
  template <typename Visit>
  void WalkTopLevelWindows(Visit visit);
  void Remember(WindowHandle window, std::string class_name);
  void AddEntry(std::vector<std::string>& list, const std::string& text);
  void RemoveEntry(std::vector<std::string>& list, std::optional<std::size_t> selected);
  void ListsChanged();
  // Hides or shows a remembered window; the main window through the program's presence.
  void HideFound(WindowHandle window);
  // Shows every remembered window and empties the table; the main window only with `main`.
  void ShowRemembered(bool main);
  // Writes the journal to hold the table as it stands, or removes it when the table is empty.
  void SyncJournal();

  Desktop& desktop_;
  Dialogs& dialogs_;
  ProgramPresence& presence_;
  const Options& options_;
  WindowHandle main_window_ = 0;
  std::vector<HiddenWindow> hidden_;
  WindowHandle LastForeground_ = 0;
  FileSystem* files_ = nullptr;
  std::string journal_;
  BootStamp boot_;
};

}  // namespace tavik
