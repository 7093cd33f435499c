// What a pressed hotkey does: the entry whose registration the message names runs its target,
// one of the built-in actions or the shell's "open".
#pragma once

#include <string>

#include "base/launch.h"
#include "base/report_list.h"
#include "hotkeys/hotkey_table.h"
#include "ports/desktop.h"
#include "ports/files.h"
#include "ports/folders.h"
#include "ports/main_window.h"
#include "ports/shell.h"

namespace tavik {

// The window-hiding operations the four hide actions call.
class HideActions {
 public:
  virtual ~HideActions() = default;
  // Mode 0 all windows, 1 the active one, 2 by title, 3 by class.
  virtual void HideWindows(int mode) = 0;
  virtual void RestoreWindows() = 0;
  // Whether the windows that a hide in this mode took are still held hidden.
  virtual bool Holds(int mode) const = 0;
};

struct DispatchPorts {
  Shell& shell;
  SystemFolders& folders;
  MainWindowPort& window;
  HideActions& hiding;
  Desktop& desktop;   // the windows of a program that runs already
  FileSystem& files;  // which part of a target is its program
};

class HotkeyDispatch {
 public:
  HotkeyDispatch(const ReportList& list, const HotkeyTable& table, const DispatchPorts& ports)
      : list_(list), table_(table), ports_(ports) {}

  // The hotkey message: the identifier it carries names the entry, whatever order of modifiers
  // its text was written in.
  void WMHotKey(int id);

  // Runs one target with an entry's choices: an action name, or anything else opened with the
  // shell.
  void RunTarget(const std::string& target, const LaunchOptions& options = {});

  // Whether the next press of each hide action restores: while what a hide of its mode took
  // is held hidden. They follow the table of hidden windows, which all four actions share, so
  // that a restore through any action, which empties it, clears every one.
  bool AllHidden() const { return ports_.hiding.Holds(0); }
  bool ActiveHidden() const { return ports_.hiding.Holds(1); }
  bool TitleHidden() const { return ports_.hiding.Holds(2); }
  bool ClassHidden() const { return ports_.hiding.Holds(3); }

 private:
  void Toggle(bool hidden, int mode);
  // Starts one of Windows' own programs by its full path in `folder`: a program of the same
  // name beside this one or in the current folder is never taken instead. Nothing when the
  // folder is unknown.
  void StartSystemProgram(const std::string& folder, const char* file, const char* parameters,
                          const LaunchOptions& options);
  // Opens as the shell does, or switches to the program's window where the entry asks for it.
  void Launch(OpenRequest request, const LaunchOptions& options);

  const ReportList& list_;
  const HotkeyTable& table_;
  DispatchPorts ports_;
};

}  // namespace tavik
