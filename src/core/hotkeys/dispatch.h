// What a pressed hotkey does: every entry whose text denotes the combination runs its target,
// one of the built-in actions or the shell's "open".
#pragma once

#include <string>

#include "base/report_list.h"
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

// The text a matching entry has before its last "+", made from the Alt, Ctrl and Shift flags of
// the hotkey message (other flags are ignored).
std::string ModifierText(unsigned modifier_flags);

class HotkeyDispatch {
 public:
  HotkeyDispatch(const ReportList& list, Shell& shell, SystemFolders& folders,
                 MainWindowPort& window, HideActions& hiding)
      : list_(list), shell_(shell), folders_(folders), window_(window), hiding_(hiding) {}

  // The hotkey message: the low word of its lParam (modifier flags) and the high word (key).
  void WMHotKey(unsigned modifier_flags, unsigned key);

  // Runs one target: an action name, or anything else opened with the shell.
  void RunTarget(const std::string& target);

  // Whether the next press of each hide action restores: while what a hide of its mode took
  // is held hidden. They follow the table of hidden windows, which all four actions share, so
  // that a restore through any action, which empties it, clears every one.
  bool AllHidden() const { return hiding_.Holds(0); }
  bool ActiveHidden() const { return hiding_.Holds(1); }
  bool TitleHidden() const { return hiding_.Holds(2); }
  bool ClassHidden() const { return hiding_.Holds(3); }

 private:
  void Toggle(bool hidden, int mode);
  // Starts one of Windows' own programs by its full path in `folder`: a program of the same
  // name beside this one or in the current folder is never taken instead. Nothing when the
  // folder is unknown.
  void StartSystemProgram(const std::string& folder, const char* file, const char* parameters);

  const ReportList& list_;
  Shell& shell_;
  SystemFolders& folders_;
  MainWindowPort& window_;
  HideActions& hiding_;
};

}  // namespace tavik
