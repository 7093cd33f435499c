// The load run of TavikHotkey.exe: full lists, many windows hidden and shown again and again,
// and a watcher that measures how fast the program answers all the while.
//
// The run fills a fresh copy's data folder with a hotkey file of `hotkeys` entries, a favourites
// file and a reminder file of `reminders` rows, some of them malformed (unreadable time texts,
// unreadable repeat counts, unknown periods, rows with empty cells); no reminder is due during
// the run. It opens `windows` helper windows (window_maker), starts the program and presses the
// hide-all hotkey (Ctrl+F1) 2 × `rounds` times, waiting each time until every helper window is
// hidden, then visible again. Message boxes of the program are answered as they come and noted.
// Afterwards it checks that nothing was lost: the registrations, the helper windows, the rows on
// screen, and, once the program has been closed with its "关闭" button, the rows in the files.
//
// From the program's start to its end, a watcher thread sends WM_NULL to the main window
// (hidden or not) every 10 ms and times each answer with QueryPerformanceCounter, by the phase
// of the run that the send began in.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace load {

struct Sizes {
  int hotkeys = 300;
  int favourites = 100;
  int reminders = 10000;
  int windows = 150;
  int rounds = 100;
};

enum class Phase { kStart, kFirstTick, kHide, kShow, kCheck, kClose };
inline constexpr std::size_t kPhaseCount = 6;
// start: from process creation until the hotkey list shows its rows, then the first turn to the
// favourites and reminder pages (which makes them and fills their lists); first_tick: until the
// reminder scan's error boxes have come and been answered, one after another; hide / show: from a press of
// Ctrl+F1 until every helper window is hidden / visible; check: the checks afterwards, with the
// main window brought back; close: the "关闭" button until the program has ended.
inline constexpr std::array<const char*, kPhaseCount> kPhaseNames = {
    "start", "first_tick", "hide", "show", "check", "close"};

// The answer times of WM_NULL sends, in milliseconds.
struct Answers {
  int sends = 0;
  int timeouts = 0;  // not answered within 10 s
  double max_ms = 0;
  double p99_ms = 0;
};

struct Figures {
  Answers all;
  Answers running;  // while the program is up: the phases first_tick, hide, show and check
  std::array<Answers, kPhaseCount> phases;
  int rounds = 0;                   // rounds of hide and show completed
  double start_ms = 0;              // process creation until the hotkey list shows its rows
  std::vector<double> hide_ms;      // each press of Ctrl+F1 until every helper window is hidden
  std::vector<double> show_ms;      // ... until every helper window is visible again
  std::vector<std::string> boxes;   // texts of the program's message boxes, as they came
  std::vector<std::string> faults;  // what was lost or did not happen; empty when all went well
};

// Makes `folder` (a Windows path) anew with a copy of `exe` in it, and clears what an earlier
// copy that was killed may have left: its atoms and its autorun values.
void PrepareFolder(const std::string& folder, const std::string& exe);

// Runs the load against the copy "TavikHotkey.exe" in `folder`, which has no data folder yet.
Figures Run(const std::string& folder, const std::string& window_maker, const Sizes& sizes);

// The texts of the error boxes that the run expects, in order: each unreadable time text of the
// reminder file that Run writes for `sizes`, once.
std::vector<std::string> ExpectedBoxes(const Sizes& sizes);

double Median(std::vector<double> values);

// The figures as lines "key value": max_answer_ms, p99_answer_ms, sends,
// max_answer_ms_running, p99_answer_ms_running, timeouts, rounds,
// start_ms, hide_ms_median, show_ms_median, hide_ms_max, show_ms_max, boxes, then for each
// phase max_answer_ms_PHASE and sends_PHASE, and last "lost 0" or "lost 1".
void Print(const Figures& figures, std::ostream& out);

}  // namespace load
