// How fast TavikHotkey.exe answers while it works under load (see load_run.h): a hotkey file of
// 300 entries, a reminder file of 10,000 rows with malformed ones among them, and 150 helper
// windows hidden and shown with Ctrl+F1, 100 rounds. A watcher sends WM_NULL to the main window
// every 10 ms from the program's start to its end and times the answers.
//
//   responsiveness_bench.exe [ROUNDS]
//
// Run it under Wine in the test environment (scripts/wine_env.sh), from the build tree: it
// starts the TavikHotkey.exe and window_maker.exe built beside it, in a fresh folder under
// build/<preset>/e2e. It writes one figure per line to stdout, "key value", times in
// milliseconds with one decimal, in this order:
//   max_answer_ms           the slowest answer of the whole run, start and end included
//   p99_answer_ms           its 99th percentile
//   sends                   WM_NULL messages sent
//   max_answer_ms_running   the slowest answer while the program is up (from its first
//                           reminder tick to the checks before the close)
//   p99_answer_ms_running   its 99th percentile
//   timeouts                sends not answered within 10 s
//   rounds                  rounds of hide and show completed
//   start_ms                process creation until the hotkey list shows all its rows
//   hide_ms_median          Ctrl+F1 until all helper windows are hidden, the median of rounds
//   show_ms_median          Ctrl+F1 until all helper windows are visible again, the median
//   hide_ms_max, show_ms_max    the slowest round of each
//   boxes                   message boxes of the program answered (1 expected)
//   max_answer_ms_PHASE, sends_PHASE    for each phase: start, first_tick, hide, show, check,
//                           close (see load_run.h)
//   lost                    0 when nothing was lost, else 1
// What was lost or failed goes to stderr. The exit code is 0 when nothing was lost, 1 otherwise.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "driver.h"
#include "load_run.h"

int main(int argc, char** argv) {
  load::Sizes sizes;
  if (argc > 1) sizes.rounds = std::max(1, std::atoi(argv[1]));
  try {
    const std::string folder =
        e2e::ToWindowsPath(E2E_WORK_DIR) + "\\responsiveness_bench\\Tavik 工具";
    load::PrepareFolder(folder, TAVIK_EXE);
    const load::Figures figures = load::Run(folder, E2E_WINDOW_MAKER_EXE, sizes);
    load::Print(figures, std::cout);
    for (const std::string& fault : figures.faults) std::cerr << "lost: " << fault << "\n";
    return figures.faults.empty() ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "responsiveness_bench: " << error.what() << "\n";
    std::cout << "lost 1\n";
    return 1;
  }
}
