// The answer to one key: the dispatch of a hotkey message over a long hotkey list, and the
// hide-all walk over a desktop of many windows with the restore that follows.
#include <benchmark/benchmark.h>

#include "fake_desktop.h"
#include "fakes.h"
#include "hiding/window_hider.h"
#include "hotkeys/dispatch.h"
#include "hotkeys/hotkey_table.h"

namespace {

using namespace tavik;

class NoHiding : public HideActions {
 public:
  void HideWindows(int) override {}
  void RestoreWindows() override {}
  bool Holds(int) const override { return false; }
};

class NoPresence : public ProgramPresence {
 public:
  void MinimiseProgram() override {}
  void ProgramBack() override {}
  void MainWindowHidden() override {}
  void MainWindowBack() override {}
  bool ProgramHidden() const override { return false; }
};

// A hotkey list of every Ctrl, Shift and Alt combination with letters and function keys; the
// pressed key matches the last entry only, so every entry is read and tested.
void DispatchKey(benchmark::State& state) {
  static const char* kPrefixes[] = {
      "Ctrl+", "Shift+", "Alt+", "Shift+Ctrl+", "Ctrl+Alt+", "Shift+Alt+", "Shift+Ctrl+Alt+", ""};
  ReportList list(2);
  const auto entries = static_cast<std::size_t>(state.range(0));
  for (std::size_t i = 0; i + 1 < entries; ++i) {
    const std::string key = i % 2 == 0 ? std::string(1, static_cast<char>('A' + i / 8 % 26))
                                       : "F" + std::to_string(1 + i / 8 % 12);
    list.AddRow({std::string(kPrefixes[i % 8]) + key, "C:\\Tools\\工具" + std::to_string(i)});
  }
  list.AddRow({"Shift+Ctrl+Alt+F24", "D:\\最后.txt"});
  testing::FakeShell shell;
  testing::FakeFolders folders;
  testing::FakeWindow window;
  NoHiding hiding;
  HotkeyDispatch dispatch(list, shell, folders, window, hiding);
  for (auto _ : state) {
    dispatch.WMHotKey(kModShift | kModControl | kModAlt, 0x87);  // F24
    shell.opened.clear();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DispatchKey)->Arg(256);

// Hide-all over a desktop of top-level windows (the fake's look-ups are linear, so part of the
// figure is the fake's), then the restore.
void HideAllAndRestore(benchmark::State& state) {
  testing::FakeDesktop desktop;
  testing::FakeDialogs dialogs;
  NoPresence presence;
  Options options;
  WindowHider hider(desktop, dialogs, presence, options);
  const WindowHandle main = desktop.Open("TTavikHotKeyForm", "Tavik快键工具箱");
  hider.SetMainWindow(main);
  for (int64_t i = 1; i < state.range(0); ++i) {
    const WindowHandle w =
        desktop.Open("Window" + std::to_string(i % 17), "窗口 " + std::to_string(i));
    if (i == 1) desktop.Activate(w);
  }
  for (auto _ : state) {
    hider.HideWindows(0);
    if (hider.HiddenCount() == 0) state.SkipWithError("nothing hidden");
    hider.RestoreWindows();
    desktop.shows.clear();
    desktop.hides.clear();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(HideAllAndRestore)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
