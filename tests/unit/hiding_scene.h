// A desktop as the window hiding finds it, with the fakes around the hider, for the hiding tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/options.h"
#include "base/std_files.h"
#include "fake_desktop.h"
#include "fakes.h"
#include "hiding/hidden_journal.h"
#include "hiding/window_hider.h"

namespace tavik::testing {

using Handles = std::vector<WindowHandle>;

// The program's own presence: minimised with hide all until a restore gives its icon back.
class FakePresence : public ProgramPresence {
 public:
  void MinimiseProgram() override {
    ++minimised;
    hidden = true;
  }
  void ProgramBack() override {
    ++back;
    hidden = false;
  }
  void MainWindowHidden() override {
    ++main_hidden;
    hidden = true;
  }
  void MainWindowBack() override {
    ++main_back;
    hidden = false;
  }
  bool ProgramHidden() const override { return hidden; }
  int minimised = 0;
  int back = 0;
  int main_hidden = 0;
  int main_back = 0;
  bool hidden = false;
};

inline Handles HandlesOf(const std::vector<HeldWindow>& windows) {
  Handles handles;
  for (const HiddenWindow& w : windows) handles.push_back(w.handle);
  return handles;
}

// A desktop as the program finds it: an editor in front, a browser, the program's main window
// and clock, an invisible tool window, the taskbar with its notification area, the desktop.
struct Scene {
  void OpenDesktop() {
    editor = desktop.Open("Notepad", "无标题 - 记事本");
    browser = desktop.Open("IEFrame", "about:blank");
    main = desktop.Open("TTavikHotKeyForm", "Tavik快键工具箱");
    clock = desktop.Open("TClockForm", "");
    desktop.SetFacts(clock, {.tool_window = true});  // as the program makes it
    tool = desktop.Open("ToolWnd", "tool", false);
    taskbar = desktop.Open("Shell_TrayWnd");
    notify_area = desktop.OpenChild(taskbar, "TrayNotifyWnd");
    progman = desktop.Open("Progman", "Program Manager");
    hider.SetMainWindow(main);
    hider.SetClockWindow(clock);
    desktop.Activate(editor);
  }
  // Those of the windows that are visible.
  Handles Visible(const Handles& handles) {
    Handles visible;
    for (WindowHandle h : handles) {
      if (desktop.IsVisible(h)) visible.push_back(h);
    }
    return visible;
  }
  Handles AllWindows() const {
    return {editor, browser, main, clock, tool, taskbar, notify_area, progman};
  }

  // Keeps the journal in `file`, and has the desktop check at every hide that the journal
  // lists the window already.
  void KeepJournal(const std::filesystem::path& file) {
    hider.RecoverHiddenWindows(files, PathToUtf8(file), boot);
    desktop.journal_lists = [this, file](WindowHandle window) {
      const Handles listed = JournalHandles(file);
      return std::find(listed.begin(), listed.end(), window) != listed.end();
    };
  }
  static Handles JournalHandles(const std::filesystem::path& file) {
    const std::optional<HiddenJournal> journal = ParseHiddenJournal(ReadBytes(file));
    Handles handles;
    if (journal) {
      for (const HiddenWindow& w : journal->windows) handles.push_back(w.handle);
    }
    return handles;
  }

  BootStamp boot{"0:1234", 1'797'000'000};
  FakeDesktop desktop;
  FakeDialogs dialogs;
  FakePresence presence;
  StdFileSystem files;
  Options options;
  WindowHider hider{desktop, dialogs, presence, options};
  WindowHandle editor = 0, browser = 0, main = 0, clock = 0, tool = 0, taskbar = 0, notify_area = 0,
               progman = 0;
};

}  // namespace tavik::testing
