// The whole-program benchmarks under Wine: TavikHotkey.exe side by side with minimal_hotkey.exe
// (one window, one RegisterHotKey, a message loop), in the same run, the same way:
//   start     process creation until the program holds every hotkey of its list
//   idle      process creation until the program first waits for input (WaitForInputIdle):
//             its window shown and painted (none with "/load")
//   notepad   SendInput of Ctrl+N until a new notepad.exe process exists
//   hide      SendInput of Ctrl+F1 until all of window_maker's 200 windows are hidden
//   show      the next Ctrl+F1 until all of them are shown again
// Each is measured `--rounds` times per program after one warm-up, the two programs in turn.
//
//   program_bench --tavik EXE --minimal EXE --maker EXE --work DIR [--rounds N]
//   program_bench --delete-atoms      deletes the atoms that a killed TavikHotkey left
//   program_bench --click-tab N       turns the running TavikHotkey to page N
//   hung      hide-all and show-all of 50 windows with a program that does not answer among
//             them (TavikHotkey alone: the minimal program's bare ShowWindow waits for it), and
//             the longest answer meanwhile to a message sent to the main window
//
// Prints one line per figure, "NAME VALUE", in milliseconds: start_tavik_ms, start_minimal_ms,
// start_tavik_load_ms (TavikHotkey started with "/load", as at logon), idle_tavik_ms,
// idle_minimal_ms, idle_tavik_load_ms,
// notepad_tavik_ms, notepad_minimal_ms, hide_tavik_ms, hide_minimal_ms, show_tavik_ms,
// show_minimal_ms, hide_hung_tavik_ms, show_hung_tavik_ms (medians), each also as NAME_min and
// NAME_max, then rounds and windows, answer_longest_hung_tavik_ms and hung_windows.
// Exits 1 with a line "error ..." when a step fails.
#include <windows.h>
// Needs <windows.h> first.
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "control_ids.h"
#include "driver.h"

namespace {

using namespace e2e;

constexpr int kWindows = 200;
constexpr char kTitle[] = "Tavik快键工具箱";

struct Combination {
  UINT modifiers;
  UINT key;
};
// The hotkeys of TavikHotkey's first start: the built-in list.
const std::vector<Combination> kTavikCombinations = {{MOD_CONTROL, VK_F1}, {MOD_CONTROL, VK_F2},
                                                     {MOD_CONTROL, VK_F3}, {MOD_CONTROL, VK_F4},
                                                     {MOD_CONTROL, VK_F5}, {MOD_CONTROL, 'N'}};

double NowMs() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / frequency;
}

[[noreturn]] void Fail(const std::string& what) {
  throw Error(what);
}

struct Contender {
  std::string name;  // "tavik" or "minimal"
  std::string exe;
  std::string folder;
  std::vector<std::string> args;
  std::vector<Combination> combinations;
};

struct StartTimes {
  double held_ms = 0;  // every hotkey of the list held
  double idle_ms = 0;  // the first wait for input: the window shown and painted
};

// Starts the program and waits until it holds every hotkey of its list and has first waited for
// input. Both programs add the atom "MyHotkey<n>" just before they register their n-th hotkey: a
// combination is probed only 2 ms after its atom came, when its registration is done, so that
// the probe (which holds a free combination for a moment) never takes it from the program. A
// program whose registration failed all the same keeps its key free: the bench then fails
// instead of timing it. The first wait for input (WaitForInputIdle) is timed on a thread of its
// own meanwhile.
std::unique_ptr<Program> Launch(const Contender& c, StartTimes* times) {
  const double begin = NowMs();
  auto program = std::make_unique<Program>(c.exe, c.args, c.folder);
  std::atomic<double> idle_at{0};
  std::thread idle([&] {
    if (WaitForInputIdle(program->Handle(), 30000) == 0) idle_at = NowMs();
  });
  const auto fail = [&](const std::string& what) {
    idle.join();
    DWORD code = 0;
    GetExitCodeProcess(program->Handle(), &code);
    Fail(c.name + " " + what + " (exit code " + std::to_string(code) + ")");
  };
  std::vector<double> atom_at(c.combinations.size(), 0);
  double held_at = 0;
  while (held_at == 0) {
    if (program->Exited() || NowMs() - begin > 30000) fail("did not register every hotkey");
    const double now = NowMs();
    bool settled = true;
    for (std::size_t k = 0; k < atom_at.size(); ++k) {
      if (atom_at[k] == 0 && GlobalFindAtomW((L"MyHotkey" + std::to_wstring(k)).c_str()) != 0)
        atom_at[k] = now;
      settled = settled && atom_at[k] != 0 && now - atom_at[k] >= 2;
    }
    if (settled && std::none_of(c.combinations.begin(), c.combinations.end(),
                                [](const Combination& held) {
                                  return CombinationFree(held.modifiers, held.key);
                                })) {
      held_at = NowMs();
    }
    Sleep(1);
  }
  idle.join();
  if (idle_at == 0) fail("did not become idle");
  if (times != nullptr) *times = {held_at - begin, idle_at - begin};
  return program;
}

void Stop(std::unique_ptr<Program>& program) {
  program->Kill();
  program.reset();
  DeleteProgramAtoms();
}

std::set<DWORD> NotepadProcesses() {
  std::set<DWORD> found;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return found;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    if (lstrcmpiW(entry.szExeFile, L"notepad.exe") == 0) found.insert(entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  return found;
}

// Closes the Notepad processes that are not in `keep` and waits until they are gone.
void EndNotepads(const std::set<DWORD>& keep) {
  for (DWORD pid : NotepadProcesses()) {
    if (keep.count(pid) != 0) continue;
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
      TerminateProcess(process, 0);
      WaitForSingleObject(process, 5000);
      CloseHandle(process);
    }
  }
}

// Milliseconds from the end of `press` until `done` holds, polled every millisecond. PressKeys
// holds the modifiers for a while before the key goes down; that wait is not counted, only the
// release of the keys after it (a fraction of a millisecond).
double TimeUntil(const std::function<void()>& press, const std::function<bool()>& done,
                 const std::string& what) {
  press();
  const double begin = NowMs();
  while (!done()) {
    if (NowMs() - begin > 20000) Fail(what + " did not happen within 20 s");
    Sleep(1);
  }
  return NowMs() - begin;
}

// True once every window from `next` on has `visible` as its state; `next` advances over the
// windows already found so, so that a poll does not ask about them again.
bool AllInState(const std::vector<HWND>& windows, std::size_t& next, bool visible) {
  while (next < windows.size() && (IsWindowVisible(windows[next]) != FALSE) == visible) ++next;
  return next == windows.size();
}

struct Figures {
  std::map<std::string, std::vector<double>> samples;
  void Add(const std::string& name, double ms) { samples[name].push_back(ms); }
  void Print() const {
    for (const auto& [name, values] : samples) {
      std::vector<double> sorted = values;
      std::sort(sorted.begin(), sorted.end());
      const std::size_t n = sorted.size();
      const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
      std::printf("%s_ms %.2f\n%s_ms_min %.2f\n%s_ms_max %.2f\n", name.c_str(), median,
                  name.c_str(), sorted.front(), name.c_str(), sorted.back());
    }
  }
};

void Run(const std::vector<Contender>& contenders, const std::string& maker, int rounds) {
  Figures figures;
  const auto press = [](WORD key) { return [key] { PressKeys({VK_CONTROL, key}); }; };

  // Start: one warm-up start each, then the programs in turn; TavikHotkey also as it starts
  // with Windows, with "/load" (into the notification area, no window shown).
  std::vector<Contender> starts = contenders;
  starts.push_back(contenders.front());
  starts.back().name += "_load";
  starts.back().args = {"/load"};
  for (int round = -1; round < rounds; ++round) {
    for (const Contender& c : starts) {
      StartTimes times;
      auto program = Launch(c, &times);
      if (round >= 0) {
        figures.Add("start_" + c.name, times.held_ms);
        figures.Add("idle_" + c.name, times.idle_ms);
      }
      Stop(program);
    }
  }

  // A key press to Notepad's process, then hide-all over 200 windows and back.
  const std::vector<HWND> before = VisibleTopWindows();
  std::vector<std::string> specs;
  for (int i = 0; i < kWindows; ++i) specs.push_back("TavikBenchWindow|窗口 " + std::to_string(i));
  Program windows(maker, specs);
  std::vector<HWND> helpers;
  if (!WaitUntil(
          [&] {
            helpers.clear();
            for (HWND hwnd : TopWindows(windows.Pid())) {
              if (IsWindowVisible(hwnd)) helpers.push_back(hwnd);
            }
            return helpers.size() == kWindows;
          },
          20000)) {
    Fail("window_maker did not open its windows");
  }

  for (const Contender& contender : contenders) {
    const bool tavik = contender.name == "tavik";
    for (const bool hide : {false, true}) {
      Contender c = contender;
      if (!tavik) {
        c.args = {hide ? "hideall" : "notepad"};
        c.combinations = {{MOD_CONTROL, hide ? UINT{VK_F1} : UINT{'N'}}};
      }
      auto program = Launch(c, nullptr);
      if (tavik && program->WaitMainWindow(kTitle, 10000) == nullptr) Fail("no main window");
      Sleep(500);
      for (int round = -1; round < rounds; ++round) {
        if (!hide) {
          const std::set<DWORD> earlier = NotepadProcesses();
          const double ms = TimeUntil(
              press('N'),
              [&] {
                const std::set<DWORD> now = NotepadProcesses();
                return std::any_of(now.begin(), now.end(),
                                   [&](DWORD pid) { return earlier.count(pid) == 0; });
              },
              "Notepad");
          if (round >= 0) figures.Add("notepad_" + c.name, ms);
          Sleep(300);  // Notepad's window comes up before it is closed again
          EndNotepads(earlier);
        } else {
          std::size_t next = 0;
          const double hide_ms = TimeUntil(
              press(VK_F1), [&] { return AllInState(helpers, next, false); }, "hide-all");
          Sleep(300);
          next = 0;
          const double show_ms = TimeUntil(
              press(VK_F1), [&] { return AllInState(helpers, next, true); }, "show-all");
          Sleep(300);
          if (round >= 0) {
            figures.Add("hide_" + c.name, hide_ms);
            figures.Add("show_" + c.name, show_ms);
          }
        }
      }
      Stop(program);
      for (HWND hwnd : before) {
        if (IsWindow(hwnd) && !IsWindowVisible(hwnd)) ShowWindow(hwnd, SW_SHOWNA);
      }
    }
  }
  figures.Print();
  std::printf("rounds %d\nwindows %d\n", rounds, kWindows);
}

// TavikHotkey's hide-all and show-all over 50 windows with a program that does not answer among
// them, and the longest it takes meanwhile to answer a message sent to its main window (asked
// every 5 ms from a thread of this process).
void RunHung(const Contender& tavik, const std::string& maker, int rounds) {
  constexpr int kResponsive = 50;
  Program hung(maker, {"TavikHung|不响应的程序", "--hang"});
  std::vector<std::string> specs;
  for (int i = 0; i < kResponsive; ++i) specs.push_back("TavikBenchWindow|窗口 " + std::to_string(i));
  Program responsive(maker, specs);
  std::vector<HWND> windows;
  HWND hung_window = nullptr;
  if (!WaitUntil(
          [&] {
            windows.clear();
            for (HWND hwnd : TopWindows(responsive.Pid())) {
              if (IsWindowVisible(hwnd)) windows.push_back(hwnd);
            }
            hung_window = FindTopWindow(hung.Pid(), "TavikHung");
            DWORD_PTR ignored = 0;
            return windows.size() == kResponsive && hung_window != nullptr &&
                   SendMessageTimeoutW(hung_window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 50,
                                       &ignored) == 0;
          },
          20000)) {
    Fail("window_maker did not open its windows, or the hung one still answers");
  }
  auto program = Launch(tavik, nullptr);
  HWND main = program->WaitMainWindow(kTitle, 10000);
  if (main == nullptr) Fail("no main window");
  Sleep(500);

  std::atomic<bool> stop{false};
  std::atomic<double> longest{0};
  std::thread asker([&] {
    while (!stop) {
      const double begin = NowMs();
      DWORD_PTR ignored = 0;
      SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
      const double took = NowMs() - begin;
      if (took > longest) longest = took;
      Sleep(5);
    }
  });
  Figures figures;
  const auto press = [] { PressKeys({VK_CONTROL, VK_F1}); };
  for (int round = -1; round < rounds; ++round) {
    std::size_t next = 0;
    const double hide_ms = TimeUntil(
        press, [&] { return AllInState(windows, next, false); }, "hide-all with a hung program");
    Sleep(300);
    next = 0;
    const double show_ms = TimeUntil(
        press, [&] { return AllInState(windows, next, true); }, "show-all with a hung program");
    Sleep(300);
    if (round >= 0) {
      figures.Add("hide_hung_tavik", hide_ms);
      figures.Add("show_hung_tavik", show_ms);
    }
  }
  stop = true;
  asker.join();
  Stop(program);
  figures.Print();
  std::printf("answer_longest_hung_tavik_ms %.2f\nhung_windows %d\n", longest.load(),
              kResponsive);
}

// Turns the running TavikHotkey to page `page`, as a click on its tab does.
int ClickTab(int page) {
  HWND main = FindWindowW(nullptr, Widen(kTitle).c_str());
  if (main == nullptr) return 1;
  return e2e::ClickTab(FindControl(main, IDC_PAGECONTROL), page) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // What bench/wine_run.sh calls after it killed a TavikHotkey of its own.
  if (argc == 2 && std::string(argv[1]) == "--delete-atoms") {
    DeleteProgramAtoms();
    return 0;
  }
  // And to measure TavikHotkey idle with a page open.
  if (argc == 3 && std::string(argv[1]) == "--click-tab") return ClickTab(std::stoi(argv[2]));
  std::map<std::string, std::string> options{{"--rounds", "10"}};
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  for (const char* required : {"--tavik", "--minimal", "--maker", "--work"}) {
    if (options.count(required) == 0) {
      std::fprintf(stderr,
                   "usage: program_bench --tavik EXE --minimal EXE --maker EXE --work DIR "
                   "[--rounds N]\n");
      return 2;
    }
  }
  try {
    // TavikHotkey runs from a folder of its own, with the lists of a first start.
    const std::string folder = ToWindowsPath(options["--work"]) + "\\Tavik 工具";
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(Widen(folder)), ignored);
    std::filesystem::create_directories(std::filesystem::path(Widen(folder)));
    const std::string exe = folder + "\\TavikHotkey.exe";
    if (!CopyFileW(Widen(ToWindowsPath(options["--tavik"])).c_str(), Widen(exe).c_str(), FALSE)) {
      Fail("cannot copy TavikHotkey.exe");
    }
    DeleteProgramAtoms();
    const std::vector<Contender> contenders = {
        {"tavik", exe, folder, {}, kTavikCombinations},
        {"minimal", options["--minimal"], folder, {"notepad"}, {{MOD_CONTROL, 'N'}}},
    };
    Run(contenders, options["--maker"], std::stoi(options["--rounds"]));
    RunHung(contenders.front(), options["--maker"], std::stoi(options["--rounds"]));
  } catch (const std::exception& e) {
    std::printf("error %s\n", e.what());
    return 1;
  }
  return 0;
}
