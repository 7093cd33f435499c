#include "load_run.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <memory>
#include <thread>

#include "control_ids.h"
#include "driver.h"

namespace load {
namespace {

using e2e::Gbk;
using e2e::Narrow;
using e2e::Widen;
using Rows = std::vector<std::vector<std::string>>;

constexpr char kTitle[] = "Tavik快键工具箱";
constexpr char kMainClass[] = "TTavikHotKeyForm";
constexpr char kRunKey[] = "software\\microsoft\\windows\\currentversion\\run";
constexpr UINT kSendTimeoutMs = 10000;
constexpr int kWatchPeriodMs = 10;
constexpr int kStepMs = 20000;  // the longest wait for one step of the run

// ---- Files --------------------------------------------------------------------------------

// The rows as a list file holds them: each cell a line, GBK, "\r\n" after each.
std::string ListFile(const Rows& rows) {
  std::string text;
  for (const auto& row : rows) {
    for (const std::string& cell : row) text += Gbk(cell) + "\r\n";
  }
  return text;
}

// The rows of a list file of `columns` cells per row: UTF-8 after a byte-order mark, GBK
// otherwise; a last row with too few lines is left out, as the program does.
Rows ReadListFile(const std::string& path, std::size_t columns) {
  std::string bytes = e2e::ReadFileBytes(path);
  std::string text;
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    text = bytes.substr(3);
  } else {
    std::wstring wide(bytes.size(), L'\0');
    const int length = MultiByteToWideChar(936, 0, bytes.data(), static_cast<int>(bytes.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(std::max(length, 0)));
    text = Narrow(wide);
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  Rows rows;
  for (std::size_t first = 0; first + columns <= lines.size(); first += columns) {
    rows.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(first),
                      lines.begin() + static_cast<std::ptrdiff_t>(first + columns));
  }
  return rows;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw e2e::Error("cannot create " + path);
  DWORD written = 0;
  const bool ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                              nullptr) != FALSE &&
                  written == bytes.size();
  CloseHandle(file);
  if (!ok) throw e2e::Error("cannot write " + path);
}

// "what: N rows, expected M; first difference at row R" or empty when the rows are the same.
std::string CompareRows(const std::string& what, const Rows& got, const Rows& expected) {
  if (got == expected) return {};
  std::size_t row = 0;
  while (row < got.size() && row < expected.size() && got[row] == expected[row]) ++row;
  return what + ": " + std::to_string(got.size()) + " rows, expected " +
         std::to_string(expected.size()) + "; first difference at row " + std::to_string(row);
}

// ---- The lists ----------------------------------------------------------------------------

struct Hotkey {
  std::string text;
  UINT modifiers;  // MOD_* flags
  UINT key;
};

// Combinations in the program's own text form. None is Ctrl+F1..F5 or Ctrl+N (the built-in
// entries come first in the file), none takes a key that Wine's desktop or a text field needs
// (Alt+F4, Alt+Tab, plain letters), and every key is one whose code the program registers.
std::vector<Hotkey> Combinations() {
  std::vector<std::pair<std::string, UINT>> keys;
  for (char c = 'A'; c <= 'Z'; ++c) keys.emplace_back(std::string(1, c), c);
  for (char c = '0'; c <= '9'; ++c) keys.emplace_back(std::string(1, c), c);
  for (int f = 1; f <= 12; ++f) keys.emplace_back("F" + std::to_string(f), VK_F1 + f - 1);
  const std::vector<std::pair<std::string, UINT>> named = {
      {"-", VK_OEM_MINUS}, {"=", VK_OEM_PLUS}, {"Ins", VK_INSERT}, {"Num 0", VK_NUMPAD0},
      {"Home", VK_HOME},   {"End", VK_END},    {"Left", VK_LEFT},  {"Right", VK_RIGHT},
      {"Up", VK_UP},       {"Down", VK_DOWN}};
  keys.insert(keys.end(), named.begin(), named.end());

  std::vector<Hotkey> all;
  const std::pair<std::string, UINT> sets[] = {
      {"Shift+Ctrl+Alt+", MOD_SHIFT | MOD_CONTROL | MOD_ALT},
      {"Shift+Alt+", MOD_SHIFT | MOD_ALT},
      {"Ctrl+Alt+", MOD_CONTROL | MOD_ALT},
      {"Shift+Ctrl+", MOD_SHIFT | MOD_CONTROL}};
  for (const auto& [prefix, modifiers] : sets) {
    for (const auto& [name, key] : keys) all.push_back({prefix + name, modifiers, key});
  }
  for (int f = 6; f <= 12; ++f) {
    all.push_back({"Ctrl+F" + std::to_string(f), MOD_CONTROL, static_cast<UINT>(VK_F1 + f - 1)});
  }
  for (int f = 1; f <= 12; ++f) {
    all.push_back({"Shift+F" + std::to_string(f), MOD_SHIFT, static_cast<UINT>(VK_F1 + f - 1)});
    if (f != 4) {
      all.push_back({"Alt+F" + std::to_string(f), MOD_ALT, static_cast<UINT>(VK_F1 + f - 1)});
    }
  }
  for (char c = '0'; c <= '9'; ++c) {
    all.push_back({std::string("Ctrl+") + c, MOD_CONTROL, static_cast<UINT>(c)});
    all.push_back({std::string("Alt+") + c, MOD_ALT, static_cast<UINT>(c)});
  }
  for (const auto& [name, key] : named) {
    all.push_back({"Ctrl+" + name, MOD_CONTROL, key});
    if (name != "-" && name != "=") all.push_back({"Alt+" + name, MOD_ALT, key});
  }
  return all;
}

// The entries of the hotkey file: the built-in ones, then others up to `count`, whose targets
// are files and folders that exist (none is opened during the run).
std::vector<Hotkey> HotkeyEntries(int count) {
  std::vector<Hotkey> entries = {{"Ctrl+F1", MOD_CONTROL, VK_F1}, {"Ctrl+F2", MOD_CONTROL, VK_F2},
                                 {"Ctrl+F3", MOD_CONTROL, VK_F3}, {"Ctrl+F4", MOD_CONTROL, VK_F4},
                                 {"Ctrl+N", MOD_CONTROL, 'N'},    {"Ctrl+F5", MOD_CONTROL, VK_F5}};
  const std::vector<Hotkey> more = Combinations();
  for (std::size_t i = 0; static_cast<int>(entries.size()) < count; ++i) {
    if (i >= more.size()) throw e2e::Error("more hotkey entries asked for than combinations made");
    entries.push_back(more[i]);
  }
  entries.resize(static_cast<std::size_t>(count));
  return entries;
}

Rows HotkeyRows(const std::vector<Hotkey>& entries, const std::string& folder) {
  static constexpr const char* kBuiltInTargets[] = {"隐藏所有窗口",     "隐藏活动窗口",
                                                    "隐藏指定标题窗口", "隐藏指定类型窗口",
                                                    "记事本",           "本程序快捷键"};
  const std::vector<std::string> targets = {folder + "\\目标 文件夹",
                                            folder + "\\目标 文件夹\\说明.txt", folder + "\\data",
                                            "C:\\windows", "C:\\windows\\win.ini"};
  Rows rows;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    rows.push_back({entries[i].text, i < std::size(kBuiltInTargets) ? kBuiltInTargets[i]
                                                                    : targets[i % targets.size()]});
  }
  return rows;
}

Rows FavouriteRows(int count, const std::string& folder) {
  Rows rows;
  for (int i = 0; i < count; ++i) {
    rows.push_back(
        {"收藏 " + std::to_string(i + 1),
         i % 2 == 0 ? folder + "\\目标 文件夹" : "http://www.example.com/" + std::to_string(i)});
  }
  return rows;
}

// A date and time as Windows writes it with the user's short date and long time formats, as
// the program reads its reminder times.
std::string TimeText(int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(year);
  time.wMonth = static_cast<WORD>(month);
  time.wDay = static_cast<WORD>(day);
  time.wHour = static_cast<WORD>(hour);
  time.wMinute = static_cast<WORD>(minute);
  time.wSecond = static_cast<WORD>(second);
  wchar_t date[100];
  wchar_t clock[100];
  GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, 100, nullptr);
  GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, nullptr, clock, 100);
  return Narrow(date) + " " + Narrow(clock);
}

const std::vector<std::string> kBadTimes = {"明天早上", "2099/13/45 25:61:00", "", "下午三点半"};

// The first row that holds an unreadable time text: the scan of each second stops there, so
// they are all in the last tenth, and the scan reads nine tenths of the list every second.
int FirstBadTimeRow(int count) {
  const int first = count - count / 10;
  return first + (7 - first % 7) % 7;
}

// Reminder rows. None can be due while the run lasts: every readable time is twelve hours away
// from now, on days of 2099 (the recurring periods are due on a weekday, a day of the month or a
// day of the year of theirs), and the rows whose period passes every day (an unknown period, or
// none) have a repeat count of 0 or none.
Rows ReminderRows(int count) {
  static constexpr const char* kPeriods[] = {"当次有效", "每周一次", "每月一次", "每年一次"};
  static constexpr const char* kBadCounts[] = {"abc", "-", "１２", "99999999999", " "};
  SYSTEMTIME now;
  GetLocalTime(&now);
  const int away = (now.wHour + 12) % 24;
  const int first_bad_time = FirstBadTimeRow(count);
  Rows rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string time = TimeText(2099, 1 + i % 12, 1 + i % 28, away, i % 60, (i * 7) % 60);
    const std::string message = "提醒 第" + std::to_string(i + 1) + "条：开会";
    const std::string program = i % 3 == 0 ? "C:\\windows\\notepad.exe" : "";
    std::vector<std::string> row = {time, kPeriods[i % 4], std::to_string(1 + i % 5), message,
                                    program};
    if (i % 7 == 3) {
      row[2] = kBadCounts[(i / 7) % std::size(kBadCounts)];  // read only when the hour comes
    } else if (i % 7 == 5) {
      // A row with empty cells: no period, no count, no message, no program.
      row = {TimeText(2099, 6, 1, away, 30, 0), "", "", "", ""};
    } else if (i % 7 == 6 && i % 2 == 0) {
      row[0] = TimeText(2099, 6, 1, away, 30, 0);
      row[1] = "每小时一次";
      row[2] = "0";
    } else if (i >= first_bad_time && (i - first_bad_time) % 7 == 0) {
      row[0] = kBadTimes[static_cast<std::size_t>((i - first_bad_time) / 7) % kBadTimes.size()];
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// ---- The watcher --------------------------------------------------------------------------

double Milliseconds(LONGLONG ticks) {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  return static_cast<double>(ticks) * 1000.0 / frequency;
}

LONGLONG Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

Answers Summarise(std::vector<double> samples, int timeouts) {
  Answers answers;
  answers.sends = static_cast<int>(samples.size());
  answers.timeouts = timeouts;
  if (samples.empty()) return answers;
  std::sort(samples.begin(), samples.end());
  answers.max_ms = samples.back();
  const auto at = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(samples.size())));
  answers.p99_ms = samples[std::min(samples.size(), std::max<std::size_t>(at, 1)) - 1];
  return answers;
}

// Sends WM_NULL to the program's main window every 10 ms, from the moment the window exists
// until it is gone or Stop() is called, and times each answer.
class Watcher {
 public:
  explicit Watcher(DWORD pid) : pid_(pid), thread_([this] { Watch(); }) {}
  ~Watcher() { Stop(); }

  void SetPhase(Phase phase) { phase_.store(static_cast<int>(phase)); }
  void Stop() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
  }
  HWND Main() const { return main_.load(); }

  void Fill(Figures& figures) {
    Stop();
    std::vector<double> all;
    int timeouts = 0;
    for (std::size_t p = 0; p < kPhaseCount; ++p) {
      figures.phases[p] = Summarise(samples_[p], timeouts_[p]);
      all.insert(all.end(), samples_[p].begin(), samples_[p].end());
      timeouts += timeouts_[p];
    }
    figures.all = Summarise(std::move(all), timeouts);
    std::vector<double> running;
    int running_timeouts = 0;
    for (Phase phase : {Phase::kFirstTick, Phase::kHide, Phase::kShow, Phase::kCheck}) {
      const auto p = static_cast<std::size_t>(phase);
      running.insert(running.end(), samples_[p].begin(), samples_[p].end());
      running_timeouts += timeouts_[p];
    }
    figures.running = Summarise(std::move(running), running_timeouts);
  }

 private:
  void Watch() {
    HWND main = nullptr;
    while (!stop_.load() && main == nullptr) {
      try {
        main = e2e::FindTopWindow(pid_, kMainClass);
      } catch (const e2e::Error&) {
        // A window went away during the walk.
      }
      if (main == nullptr) Sleep(20);
    }
    main_.store(main);
    while (!stop_.load() && IsWindow(main)) {
      const auto phase = static_cast<std::size_t>(phase_.load());
      DWORD_PTR result = 0;
      const LONGLONG start = Now();
      const bool answered =
          SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, kSendTimeoutMs, &result) != 0;
      const double ms = Milliseconds(Now() - start);
      if (answered) {
        samples_[phase].push_back(ms);
      } else if (IsWindow(main)) {
        ++timeouts_[phase];
        samples_[phase].push_back(ms);
      }
      Sleep(kWatchPeriodMs);
    }
  }

  DWORD pid_;
  std::atomic<bool> stop_{false};
  std::atomic<int> phase_{0};
  std::atomic<HWND> main_{nullptr};
  std::array<std::vector<double>, kPhaseCount> samples_;
  std::array<int, kPhaseCount> timeouts_{};
  std::thread thread_;  // last: starts once the members above are made
};

// ---- The run ------------------------------------------------------------------------------

int CountVisible(const std::vector<HWND>& windows) {
  return static_cast<int>(std::count_if(windows.begin(), windows.end(),
                                        [](HWND hwnd) { return IsWindowVisible(hwnd) != FALSE; }));
}

class LoadRun {
 public:
  LoadRun(const std::string& folder, const std::string& window_maker, const Sizes& sizes)
      : folder_(folder), window_maker_(window_maker), sizes_(sizes) {}
  ~LoadRun() {
    if (all_hidden_ != nullptr) CloseHandle(all_hidden_);
    if (all_shown_ != nullptr) CloseHandle(all_shown_);
  }
  LoadRun(const LoadRun&) = delete;
  LoadRun& operator=(const LoadRun&) = delete;

  Figures Go() {
    shown_before_ = e2e::VisibleTopWindows();
    try {
      Steps();
    } catch (const std::exception& error) {
      Fault(std::string("the run stopped: ") + error.what());
    }
    if (watcher_) watcher_->Fill(figures_);
    // Hide-all hides Wine's own windows too: none stays hidden, whatever happened.
    for (HWND hwnd : shown_before_) {
      if (IsWindow(hwnd) && !IsWindowVisible(hwnd)) ShowWindow(hwnd, SW_SHOWNA);
    }
    if (program_ && !program_->Exited()) program_->Kill();
    maker_.reset();
    e2e::RegDeleteValueIfAny(HKEY_LOCAL_MACHINE, kRunKey, "TavikHotkey");
    return std::move(figures_);
  }

 private:
  std::string Data() const { return folder_ + "\\data"; }

  void Fault(const std::string& what) { figures_.faults.push_back(what); }

  // Notes it when the program has ended before its time, with its exit code.
  void NoteEnd() {
    if (!program_->Exited()) return;
    DWORD code = 0;
    GetExitCodeProcess(program_->Handle(), &code);
    char hex[16];
    snprintf(hex, sizeof hex, "%08lX", static_cast<unsigned long>(code));
    Fault(std::string("the program ended by itself, exit code 0x") + hex);
  }

  // Notes and answers every box the program shows.
  void AnswerBoxes() {
    if (!program_) return;
    for (HWND box : e2e::OpenMessageBoxes(program_->Pid())) {
      try {
        figures_.boxes.push_back(e2e::MessageBoxText(box));
        e2e::AnswerOk(box);
      } catch (const e2e::Error&) {
        // The box closed meanwhile.
      }
    }
  }

  // Polls `done` every 20 ms, answering boxes every 100 ms, for at most kStepMs; the time it
  // took in milliseconds, or a negative value when it did not happen. For the steps that happen
  // once; the rounds wait for the helper's events instead.
  double Await(const std::function<bool()>& done) {
    const LONGLONG start = Now();
    for (int poll = 0;; ++poll) {
      if (done()) return Milliseconds(Now() - start);
      if (poll % 5 == 0) AnswerBoxes();
      if (Milliseconds(Now() - start) > kStepMs) return -1;
      Sleep(20);
    }
  }

  // Waits until the helper sets `event` (every helper window hidden, or every one shown),
  // answering boxes every 100 ms, for at most kStepMs; the time from `start` in milliseconds,
  // or a negative value when it did not happen. Nothing polls the program's windows meanwhile.
  double AwaitEvent(HANDLE event, LONGLONG start) {
    for (;;) {
      if (WaitForSingleObject(event, 100) == WAIT_OBJECT_0) return Milliseconds(Now() - start);
      AnswerBoxes();
      if (Milliseconds(Now() - start) > kStepMs) return -1;
    }
  }

  void WriteLists() {
    std::filesystem::create_directories(std::filesystem::path(Widen(folder_ + "\\目标 文件夹")));
    WriteBytes(folder_ + "\\目标 文件夹\\说明.txt", "\r\n");
    CreateDirectoryW(Widen(Data()).c_str(), nullptr);
    hotkeys_ = HotkeyEntries(sizes_.hotkeys);
    hotkey_rows_ = HotkeyRows(hotkeys_, folder_);
    favourite_rows_ = FavouriteRows(sizes_.favourites, folder_);
    reminder_rows_ = ReminderRows(sizes_.reminders);
    WriteBytes(Data() + "\\HotKey.txt", ListFile(hotkey_rows_));
    WriteBytes(Data() + "\\Fav.txt", ListFile(favourite_rows_));
    WriteBytes(Data() + "\\Alarm.txt", ListFile(reminder_rows_));
    for (const Hotkey& hotkey : hotkeys_) {
      if (!e2e::CombinationFree(hotkey.modifiers, hotkey.key)) {
        Fault(hotkey.text + " is taken before the program starts");
      }
    }
  }

  void OpenWindows() {
    std::vector<std::string> specs;
    for (int i = 0; i < sizes_.windows; ++i) {
      specs.push_back("TavikLoad|负载窗口 " + std::to_string(i + 1));
    }
    const std::string events = "TavikLoad." + std::to_string(GetCurrentProcessId());
    specs.push_back("@events=" + events);
    all_hidden_ = CreateEventW(nullptr, TRUE, FALSE, Widen(events + ".hidden").c_str());
    all_shown_ = CreateEventW(nullptr, TRUE, FALSE, Widen(events + ".shown").c_str());
    if (all_hidden_ == nullptr || all_shown_ == nullptr) throw e2e::Error("no events");
    maker_ = std::make_unique<e2e::Program>(window_maker_, specs);
    const DWORD pid = maker_->Pid();
    if (Await([&] {
          windows_.clear();
          for (HWND hwnd : e2e::TopWindows(pid)) {
            wchar_t name[16];
            if (GetClassNameW(hwnd, name, 16) > 0 && std::wstring_view(name) == L"TavikLoad") {
              windows_.push_back(hwnd);
            }
          }
          return static_cast<int>(windows_.size()) == sizes_.windows &&
                 CountVisible(windows_) == sizes_.windows;
        }) < 0) {
      throw e2e::Error("of the helper windows, " + std::to_string(windows_.size()) +
                       " appeared and " + std::to_string(CountVisible(windows_)) + " are visible");
    }
  }

  void Start() {
    const LONGLONG start = Now();
    program_ = std::make_unique<e2e::Program>(folder_ + "\\TavikHotkey.exe",
                                              std::vector<std::string>{}, folder_);
    watcher_ = std::make_unique<Watcher>(program_->Pid());
    watcher_->SetPhase(Phase::kStart);
    if (Await([&] { return watcher_->Main() != nullptr; }) < 0) {
      throw e2e::Error("the main window did not appear");
    }
    main_ = watcher_->Main();
    // The hotkey page is made once the lists are loaded and the hotkeys registered (after the
    // start's box); the other pages are made when they are first turned to.
    const auto list = [&](int id) {
      HWND found = nullptr;
      Await([&] { return (found = e2e::FindControl(main_, id)) != nullptr; });
      if (found == nullptr) throw e2e::Error("no list view " + std::to_string(id));
      return found;
    };
    const auto rows_shown = [&](HWND view, int rows) {
      return Await([&] {
               try {
                 return e2e::ListCount(view) == rows;
               } catch (const e2e::Error&) {
                 return false;  // not answered in time: still loading
               }
             }) >= 0;
    };
    hotkey_list_ = list(IDC_LISTVIEW1);
    if (!rows_shown(hotkey_list_, sizes_.hotkeys)) {
      Fault("the hotkey list did not show all its rows after the start");
    }
    figures_.start_ms = Milliseconds(Now() - start);

    // The first turn to the reminder page fills its list; still in the start phase.
    HWND tab = list(IDC_PAGECONTROL);
    if (!e2e::ClickTab(tab, 1)) throw e2e::Error("the favourites page did not open");
    favourite_list_ = list(IDC_LISTVIEW2);
    if (!e2e::ClickTab(tab, 3)) throw e2e::Error("the reminder page did not open");
    reminder_list_ = list(IDC_LISTVIEW3);
    if (!rows_shown(reminder_list_, sizes_.reminders)) {
      Fault("the reminder list did not show all its rows");
    }
    if (!e2e::ClickTab(tab, 0)) throw e2e::Error("the hotkey page did not open");
  }

  void FirstTick() {
    watcher_->SetPhase(Phase::kFirstTick);
    // The first scan, a second after the start, reports every unreadable time text, one box
    // after another; the start's own box has been answered before. A box still open at the end
    // would go with the program, unseen.
    const std::size_t all = figures_.boxes.size() + ExpectedBoxes(sizes_).size();
    if (Await([&] { return figures_.boxes.size() >= all; }) < 0) {
      Fault("the boxes did not report every unreadable time text");
    }
  }

  void Rounds() {
    for (int round = 0; round < sizes_.rounds; ++round) {
      watcher_->SetPhase(Phase::kHide);
      LONGLONG pressed = Now();
      e2e::PressKeys({VK_CONTROL, VK_F1});
      const double hide = AwaitEvent(all_hidden_, pressed);
      if (hide < 0) {
        NoteEnd();
        Fault("round " + std::to_string(round + 1) + ": " + std::to_string(CountVisible(windows_)) +
              " helper windows still visible after the hide");
        return;
      }
      figures_.hide_ms.push_back(hide);
      // The main window goes into the notification area once the others are hidden.
      Await([&] { return !IsWindowVisible(main_); });

      watcher_->SetPhase(Phase::kShow);
      pressed = Now();
      e2e::PressKeys({VK_CONTROL, VK_F1});
      const double show = AwaitEvent(all_shown_, pressed);
      if (show < 0) {
        NoteEnd();
        Fault("round " + std::to_string(round + 1) + ": " +
              std::to_string(sizes_.windows - CountVisible(windows_)) +
              " helper windows still hidden after the show");
        return;
      }
      figures_.show_ms.push_back(show);
      ++figures_.rounds;
    }
  }

  void CheckRunning() {
    watcher_->SetPhase(Phase::kCheck);
    const std::size_t held =
        std::min(hotkeys_.size(), static_cast<std::size_t>(kRegisteredEntries));
    for (std::size_t i = 0; i < held; ++i) {
      if (e2e::CombinationFree(hotkeys_[i].modifiers, hotkeys_[i].key)) {
        Fault(hotkeys_[i].text + " is no longer held by the program");
      }
    }
    if (CountVisible(windows_) != sizes_.windows) Fault("helper windows left hidden");
    const struct {
      HWND list;
      int expected;
      const char* what;
    } lists[] = {{hotkey_list_, sizes_.hotkeys, "hotkey list"},
                 {favourite_list_, sizes_.favourites, "favourites list"},
                 {reminder_list_, sizes_.reminders, "reminder list"}};
    for (const auto& list : lists) {
      const int count = e2e::ListCount(list.list);
      if (count != list.expected) {
        Fault(std::string(list.what) + " shows " + std::to_string(count) + " rows, expected " +
              std::to_string(list.expected));
      }
    }
    // The hotkey list on screen row by row (the reminder rows are compared in the file).
    const Rows shown = e2e::ListRows(hotkey_list_, 2);
    if (std::string diff = CompareRows("hotkey list on screen", shown, hotkey_rows_);
        !diff.empty()) {
      Fault(diff);
    }
  }

  void Close() {
    // Back from the notification area, as a click on the icon does, then "关闭".
    if (!IsWindowVisible(main_)) {
      e2e::TrayClick(main_, WM_LBUTTONUP);
      if (Await([&] { return IsWindowVisible(main_) != FALSE; }) < 0) {
        Fault("the main window did not come back from the notification area");
      }
    }
    watcher_->SetPhase(Phase::kClose);
    HWND tab = e2e::FindControl(main_, IDC_PAGECONTROL);
    // A click that comes while the window is still being restored may be lost: click again.
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) opened = e2e::ClickTab(tab, 2);
    if (!opened) throw e2e::Error("the hide-keys page did not open");
    e2e::Click(e2e::FindControl(main_, IDC_BITBTN1));
    const bool ended = Await([&] { return program_->Exited(); }) >= 0;
    DWORD code = 1;
    if (ended) GetExitCodeProcess(program_->Handle(), &code);
    if (!ended || code != 0) {
      Fault("the program did not end with exit code 0 after \"关闭\"");
      return;
    }
    const struct {
      const char* file;
      std::size_t columns;
      const Rows& expected;
    } files[] = {{"HotKey.txt", 2, hotkey_rows_},
                 {"Fav.txt", 2, favourite_rows_},
                 {"Alarm.txt", 5, reminder_rows_}};
    for (const auto& file : files) {
      const std::string path = Data() + "\\" + file.file;
      if (std::string diff =
              CompareRows(file.file, ReadListFile(path, file.columns), file.expected);
          !diff.empty()) {
        Fault(diff);
      }
    }
  }

  void Steps() {
    WriteLists();
    OpenWindows();
    Start();
    FirstTick();
    Rounds();
    CheckRunning();
    Close();
  }

  // The program registers the first 256 entries of its list; the others stay in the list
  // unregistered.
  static constexpr int kRegisteredEntries = 256;

  std::string folder_;
  std::string window_maker_;
  Sizes sizes_;
  Figures figures_;
  std::vector<HWND> shown_before_;
  std::vector<Hotkey> hotkeys_;
  Rows hotkey_rows_, favourite_rows_, reminder_rows_;
  std::unique_ptr<e2e::Program> maker_;
  HANDLE all_hidden_ = nullptr;  // the helper's events (window_maker.cpp)
  HANDLE all_shown_ = nullptr;
  std::vector<HWND> windows_;
  std::unique_ptr<e2e::Program> program_;
  std::unique_ptr<Watcher> watcher_;
  HWND main_ = nullptr;
  HWND hotkey_list_ = nullptr;
  HWND favourite_list_ = nullptr;
  HWND reminder_list_ = nullptr;
};

}  // namespace

void PrepareFolder(const std::string& folder, const std::string& exe) {
  const std::filesystem::path path(Widen(folder));
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
  std::filesystem::create_directories(path);
  if (!CopyFileW(Widen(e2e::ToWindowsPath(exe)).c_str(),
                 Widen(folder + "\\TavikHotkey.exe").c_str(), FALSE)) {
    throw e2e::Error("cannot copy " + exe + " into " + folder);
  }
  e2e::DeleteProgramAtoms();
  e2e::RegDeleteValueIfAny(HKEY_LOCAL_MACHINE, kRunKey, "TavikHotkey");
  e2e::RegDeleteValueIfAny(HKEY_CURRENT_USER, kRunKey, "TavikHotkey");
}

Figures Run(const std::string& folder, const std::string& window_maker, const Sizes& sizes) {
  return LoadRun(folder, window_maker, sizes).Go();
}

std::vector<std::string> ExpectedBoxes(const Sizes& sizes) {
  std::vector<std::string> boxes;
  for (const auto& row : ReminderRows(sizes.reminders)) {
    if (std::find(kBadTimes.begin(), kBadTimes.end(), row[0]) == kBadTimes.end()) continue;
    const std::string box = "'" + row[0] + "' is not a valid date and time.";
    if (std::find(boxes.begin(), boxes.end(), box) == boxes.end()) boxes.push_back(box);
  }
  return boxes;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void Print(const Figures& figures, std::ostream& out) {
  const auto max_of = [](const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
  };
  out << std::fixed << std::setprecision(1);
  out << "max_answer_ms " << figures.all.max_ms << "\n"
      << "p99_answer_ms " << figures.all.p99_ms << "\n"
      << "sends " << figures.all.sends << "\n"
      << "max_answer_ms_running " << figures.running.max_ms << "\n"
      << "p99_answer_ms_running " << figures.running.p99_ms << "\n"
      << "timeouts " << figures.all.timeouts << "\n"
      << "rounds " << figures.rounds << "\n"
      << "start_ms " << figures.start_ms << "\n"
      << "hide_ms_median " << Median(figures.hide_ms) << "\n"
      << "show_ms_median " << Median(figures.show_ms) << "\n"
      << "hide_ms_max " << max_of(figures.hide_ms) << "\n"
      << "show_ms_max " << max_of(figures.show_ms) << "\n"
      << "boxes " << figures.boxes.size() << "\n";
  for (std::size_t p = 0; p < kPhaseCount; ++p) {
    out << "max_answer_ms_" << kPhaseNames[p] << " " << figures.phases[p].max_ms << "\n"
        << "sends_" << kPhaseNames[p] << " " << figures.phases[p].sends << "\n";
  }
  out << "lost " << (figures.faults.empty() ? 0 : 1) << "\n";
}

}  // namespace load
