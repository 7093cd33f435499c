// Window hiding: the four hide actions hide windows of the desktop and remember them, the next
// press shows every remembered window again. Also the title and class lists of the hide-keys
// page, and the class picker's list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/options.h"
#include "hiding/hidden_journal.h"
#include "hiding/hidden_texts.h"
#include "hiding/window_kinds.h"
#include "hotkeys/dispatch.h"
#include "ports/desktop.h"
#include "ports/dialogs.h"
#include "ports/files.h"

namespace tavik {

inline constexpr char kAlreadyAdded[] = "已经添加!";
inline constexpr char kTaskbarClass[] = "Shell_TrayWnd";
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
  // The program is off the screen altogether: no window, no taskbar button, no tray icon.
  virtual bool ProgramHidden() const = 0;
};

// A window the program holds hidden: as the journal keeps it, and which hide took it.
struct HeldWindow : HiddenWindow {
  int mode = 0;            // the hide action's mode
  std::uint64_t hide = 0;  // the number of that hide in this run, counted from 1
  // Its program did not answer at the hide: the window goes when it does, and may still be on
  // screen meanwhile.
  bool pending = false;
};

// An entry of the tray menu's list of hidden windows.
struct HiddenItem {
  WindowHandle handle = 0;
  std::string text;  // as the menu item shows it
};

class WindowHider : public HideActions {
 public:
  WindowHider(Desktop& desktop, Dialogs& dialogs, ProgramPresence& presence, const Options& options)
      : desktop_(desktop), dialogs_(dialogs), presence_(presence), options_(options) {}

  // The main window, which hide-all spares, and the clock, which it takes.
  void SetMainWindow(WindowHandle window) { main_window_ = window; }
  void SetClockWindow(WindowHandle window) { clock_window_ = window; }

  // At start, in the copy that holds the instance marker: shows the windows that a run which
  // ended without showing them left hidden in this run of Windows, as far as they are still the
  // same windows, and keeps the journal in `journal_file` (a UTF-8 path) from now on. A copy
  // that does not call it keeps no journal.
  void RecoverHiddenWindows(FileSystem& files, const std::string& journal_file,
                            const BootStamp& boot);

  // Mode 0 hides all windows, 1 the active one, 2 those whose title contains an entry of the
  // title list, 3 those whose class name contains an entry of the class list: those of them
  // that a person sees as windows (window_kinds.h). A window that is still on screen once its
  // program has answered is not remembered; the first time in a run that one stays, a box
  // names those that stayed.
  void HideWindows(int mode) override;
  // Shows every remembered window that is still the same window and not on screen again, bottom
  // first and without activating them, so that they stand in the order they stood in; gives the
  // program its tray icon back (as the options say) and brings the window back to the front
  // that was there when the latest hide began.
  void RestoreWindows() override;
  // Whether windows that a hide in this mode took are held hidden (for hide all, also the
  // program itself): the action's next press restores.
  bool Holds(int mode) const override;
  // Shows every remembered window but the main window, and nothing more: for the program's end.
  void ShowAllHidden();
  // Shows the one window (chosen in the tray menu) and brings it to the front; the others stay
  // hidden.
  void ShowHiddenWindow(WindowHandle window);

  // Slots in the table: a window whose title holds two entries of the title list takes two.
  std::size_t HiddenCount() const { return hidden_.size(); }
  // The windows held hidden, each once.
  std::size_t HiddenWindowCount() const;
  const std::vector<HeldWindow>& HiddenWindows() const { return hidden_; }
  // The tray menu's list: the latest hide's windows first, each hide's windows top first, each
  // window once.
  std::vector<HiddenItem> HiddenItems();
  WindowHandle LastForeground() const { return LastForeground_.handle; }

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
  // Runs after the windows held hidden have changed.
  std::function<void()> hidden_changed;

 private:
  template <typename Visit>
  void WalkTopLevelWindows(Visit visit);
  // Whether the hide in `mode` takes the visible window, as its kind and the options say.
  bool Takes(WindowHandle window, const std::string& class_name, int mode);
  WindowKind KindOfWindow(WindowHandle window, const std::string& class_name);
  void Remember(WindowHandle window, std::string class_name, int mode);
  // Looks at the windows the latest hide took from `first` on once their programs have had
  // their chance: those still on screen are forgotten and returned.
  std::vector<StayedWindow> ForgetStayed(std::size_t first);
  void ReportStayed(const std::vector<StayedWindow>& stayed);
  // Whether the handle still names the window that was remembered: the same process and class.
  bool SameWindow(const HiddenWindow& window);
  std::string Label(WindowHandle window);
  void HiddenChanged();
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
  WindowHandle clock_window_ = 0;
  std::vector<HeldWindow> hidden_;
  HiddenWindow LastForeground_;
  std::uint64_t hides_ = 0;       // hides so far in this run
  bool program_hidden_ = false;   // the latest hide all took the program off the screen too
  bool stayed_reported_ = false;  // the box about windows that stayed has been shown
  FileSystem* files_ = nullptr;
  std::string journal_;
  BootStamp boot_;
};

}  // namespace tavik
