// Reminders: the reminder page, and reminders that fire while the program is shown, on another
// page or in the notification area.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "scenario.h"

namespace scenario {
namespace {

// The local time now, moved by `seconds`.
SYSTEMTIME LocalTimeIn(int seconds) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  now.wMilliseconds = 0;
  FILETIME file;
  SystemTimeToFileTime(&now, &file);
  ULARGE_INTEGER ticks{{file.dwLowDateTime, file.dwHighDateTime}};
  ticks.QuadPart += static_cast<LONGLONG>(seconds) * 10000000LL;
  file = {ticks.LowPart, ticks.HighPart};
  SYSTEMTIME moved;
  FileTimeToSystemTime(&file, &moved);
  return moved;
}

std::string TimeOfDay(const SYSTEMTIME& time) {
  wchar_t text[100];
  GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, nullptr, text, 100);
  return Narrow(text);
}

// A date and time as Windows writes it with the user's short date and long time formats; the
// date alone at midnight.
std::string TimeText(const SYSTEMTIME& time) {
  wchar_t date[100];
  GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, 100, nullptr);
  if (time.wHour == 0 && time.wMinute == 0 && time.wSecond == 0) return Narrow(date);
  return Narrow(date) + " " + TimeOfDay(time);
}

// The seconds from `from` on, `count` + 1 of them.
std::vector<SYSTEMTIME> Seconds(const SYSTEMTIME& from, int count) {
  std::vector<SYSTEMTIME> seconds;
  FILETIME file;
  SystemTimeToFileTime(&from, &file);
  for (int i = 0; i <= count; ++i) {
    ULARGE_INTEGER ticks{{file.dwLowDateTime, file.dwHighDateTime}};
    ticks.QuadPart += static_cast<ULONGLONG>(i) * 10000000ULL;
    const FILETIME at_file{ticks.LowPart, ticks.HighPart};
    SYSTEMTIME at;
    FileTimeToSystemTime(&at_file, &at);
    seconds.push_back(at);
  }
  return seconds;
}

// Seconds from `from` to now, rounded up; negative while `from` is ahead.
int SecondsSince(const SYSTEMTIME& from) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  FILETIME a, b;
  SystemTimeToFileTime(&from, &a);
  SystemTimeToFileTime(&now, &b);
  const auto ticks = [](const FILETIME& f) {
    return static_cast<LONGLONG>(ULARGE_INTEGER{{f.dwLowDateTime, f.dwHighDateTime}}.QuadPart);
  };
  const LONGLONG passed = ticks(b) - ticks(a);
  return static_cast<int>(passed > 0 ? (passed + 9999999) / 10000000 : passed / 10000000);
}

bool OneOf(const std::string& text, const std::vector<std::string>& texts) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The one of `seconds` whose time text is `text`.
std::optional<SYSTEMTIME> Written(const std::string& text, const std::vector<SYSTEMTIME>& seconds) {
  for (const SYSTEMTIME& second : seconds) {
    if (TimeText(second) == text) return second;
  }
  return std::nullopt;
}

// A reminder that cannot fire in this test: once only, in a year long past.
const std::vector<std::string> kPast = {"2020/1/1 9:00:00", "当次有效", "1", "", ""};

// The same moment a number of days or months earlier.
SYSTEMTIME DaysBefore(SYSTEMTIME time, int days) {
  FILETIME file;
  SystemTimeToFileTime(&time, &file);
  ULARGE_INTEGER ticks{{file.dwLowDateTime, file.dwHighDateTime}};
  ticks.QuadPart -= static_cast<ULONGLONG>(days) * 86400ULL * 10000000ULL;
  file = {ticks.LowPart, ticks.HighPart};
  FileTimeToSystemTime(&file, &time);
  return time;
}
// The latest earlier month that has this day of the month.
SYSTEMTIME MonthBefore(SYSTEMTIME time) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  do {
    if (--time.wMonth == 0) {
      time.wMonth = 12;
      --time.wYear;
    }
  } while (time.wDay > kDays[time.wMonth - 1] ||
           (time.wMonth == 2 && time.wDay == 29 && time.wYear % 4 != 0));
  return time;
}

// Stops every thread of the program, as SIGSTOP stops a process, and lets it go on.
bool SuspendProcess(const Program& program) {
  using Call = LONG(NTAPI*)(HANDLE);
  static const auto suspend = reinterpret_cast<Call>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtSuspendProcess")));
  return suspend != nullptr && suspend(program.Handle()) == 0;
}
bool ResumeProcess(const Program& program) {
  using Call = LONG(NTAPI*)(HANDLE);
  static const auto resume = reinterpret_cast<Call>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtResumeProcess")));
  return resume != nullptr && resume(program.Handle()) == 0;
}

// Whether process `pid` shows no box, once its UI thread has handled a message sent now: a box
// that was about to open is open by then.
bool NoBoxOpen(DWORD pid, HWND main) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
  return OpenMessageBoxes(pid).empty();
}

class ReminderScenario : public Scenario {
 protected:
  void TearDown() override {
    for (HWND box : program_ ? OpenMessageBoxes(program_->Pid()) : std::vector<HWND>{}) {
      AnswerOk(box);
    }
    if (program_ && !program_->Exited()) CloseWithButton(*program_, main_);
    CloseNotepads();
  }

  // Starts the program with these rows in its reminder file.
  void StartWith(const Rows& rows) {
    CreateDirectoryW(Widen(Data()).c_str(), nullptr);
    std::vector<std::string> lines;
    for (const auto& row : rows) lines.insert(lines.end(), row.begin(), row.end());
    WriteFile(DataFile("Alarm.txt"), Lines(lines));
    StartAgain();
  }
  void StartAgain() {
    main_ = Start(program_);
    ASSERT_NE(main_, nullptr);
    tab_ = Control(main_, IDC_PAGECONTROL);
  }
  // The page's list: the page exists once it has been turned to (or a reminder turned to it).
  HWND List() { return Control(main_, IDC_LISTVIEW3); }

  // Starts with the one reminder and, on its page, makes it due in `seconds`.
  void StartDueIn(const std::vector<std::string>& reminder, int seconds) {
    StartWith({reminder});
    ASSERT_TRUE(ClickTab(tab_, 3));
    ListEditCaption(List(), 0, TimeText(LocalTimeIn(seconds)));
  }

  // The most boxes the program showed at once until two seconds past `moment`.
  std::size_t MostBoxesOpenUntil(const SYSTEMTIME& moment) {
    std::size_t most = 0;
    WaitUntil([&] {
      most = std::max(most, OpenMessageBoxes(program_->Pid()).size());
      return SecondsSince(moment) >= 2;
    });
    return most;
  }

  std::unique_ptr<Program> program_;
  HWND main_ = nullptr;
  HWND tab_ = nullptr;
};

TEST_F(ReminderScenario, MessageReminderBringsTheWindowBackFromTheTrayOnItsPage) {
  std::vector<std::string> reminder = kPast;
  reminder[3] = "该开会了";
  ASSERT_NO_FATAL_FAILURE(StartDueIn(reminder, 6));
  ASSERT_TRUE(ClickTab(tab_, 0));
  PostMessageW(main_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitUntil([&] { return TrayIconPresent(main_) && !Visible(main_); }));

  HWND box = WaitMessageBox(program_->Pid(), 15000);
  ASSERT_NE(box, nullptr) << "the reminder did not fire";
  EXPECT_EQ(MessageBoxText(box), "该开会了");
  EXPECT_EQ(WindowTitle(box), "Information");
  // Behind its box the main window is back, on the reminder page, and the icon is gone.
  EXPECT_TRUE(Visible(main_));
  EXPECT_FALSE(IsIconic(main_));
  EXPECT_EQ(CurrentTab(tab_), 3);
  EXPECT_TRUE(Visible(List()));
  EXPECT_FALSE(TrayIconPresent(main_));
  ASSERT_TRUE(AnswerOk(box));
  EXPECT_TRUE(NoBoxOpen(program_->Pid(), main_));
}

TEST_F(ReminderScenario, ProgramReminderWithoutMessageOpensNotepadWithoutABox) {
  CloseNotepads();
  std::vector<std::string> reminder = kPast;
  reminder[4] = "notepad";
  ASSERT_NO_FATAL_FAILURE(StartDueIn(reminder, 5));
  ASSERT_TRUE(ClickTab(tab_, 1));

  ASSERT_TRUE(WaitUntil([] { return !NotepadWindows().empty(); }, 15000)) << "Notepad did not open";
  EXPECT_EQ(CurrentTab(tab_), 3);
  EXPECT_TRUE(Visible(List()));
  EXPECT_TRUE(OpenMessageBoxes(program_->Pid()).empty());
}

// An unreadable time text is reported once and the scan goes on past it; the reminder below it
// that comes due while the report's box is open waits for the box and follows it.
TEST_F(ReminderScenario, UnreadableTimeTextIsReportedOnceAndTheRowsBelowStillFireOneBoxAtATime) {
  std::vector<std::string> due = kPast;
  due[3] = "下面的照常提醒";
  StartWith({kPast, due});
  ASSERT_TRUE(ClickTab(tab_, 3));
  const SYSTEMTIME due_at = LocalTimeIn(3);
  ListEditCaption(List(), 1, TimeText(due_at));
  ListEditCaption(List(), 0, "明天早上");

  HWND box = WaitMessageBox(program_->Pid());
  ASSERT_NE(box, nullptr) << "the unreadable time was not reported";
  EXPECT_EQ(MessageBoxText(box), "'明天早上' is not a valid date and time.");
  EXPECT_EQ(WindowTitle(box), kTitle);
  // Past the second row's second: still that one box alone.
  EXPECT_EQ(MostBoxesOpenUntil(due_at), 1u);
  ASSERT_TRUE(AnswerOk(box));

  box = WaitMessageBox(program_->Pid());
  ASSERT_NE(box, nullptr) << "the row below the unreadable one did not fire";
  EXPECT_EQ(MessageBoxText(box), "下面的照常提醒");
  ASSERT_TRUE(AnswerOk(box));
  EXPECT_TRUE(NoBoxOpen(program_->Pid(), main_));  // and the report is not made again
  EXPECT_EQ(ListText(List(), 0, 0), "明天早上");
}

// "每月一次" is due on its day of every month, "每周一次" on its weekday of every week; the second
// of two due at once waits for the first one's box.
TEST_F(ReminderScenario, MonthlyAndWeeklyRemindersRecur) {
  const SYSTEMTIME due_at = LocalTimeIn(4);
  const SYSTEMTIME week_on = LocalTimeIn(5);
  StartWith({{TimeText(MonthBefore(due_at)), "每月一次", "1", "一个月前的", ""},
             {TimeText(DaysBefore(week_on, 6)), "每周一次", "1", "六天前的", ""},
             {TimeText(DaysBefore(week_on, 7)), "每周一次", "1", "七天前的", ""}});

  HWND box = WaitMessageBox(program_->Pid(), 15000);
  ASSERT_NE(box, nullptr) << "the monthly reminder did not fire";
  EXPECT_EQ(MessageBoxText(box), "一个月前的");
  EXPECT_EQ(MostBoxesOpenUntil(week_on), 1u);
  ASSERT_TRUE(AnswerOk(box));

  box = WaitMessageBox(program_->Pid());
  ASSERT_NE(box, nullptr) << "the weekly reminder of a week ago did not fire";
  EXPECT_EQ(MessageBoxText(box), "七天前的");
  ASSERT_TRUE(AnswerOk(box));
  EXPECT_TRUE(NoBoxOpen(program_->Pid(), main_));  // six days ago is another weekday
}

// A program stalled across a reminder's second (as by a hung call, or stopped): when it runs
// again the reminder fires once, marked missed, with the time it was due.
TEST_F(ReminderScenario, AReminderDueWhileTheProgramWasStoppedFiresOnceMarkedMissed) {
  std::vector<std::string> reminder = kPast;
  reminder[1] = "每天一次";
  reminder[2] = "3";
  reminder[3] = "睡醒了";
  ASSERT_NO_FATAL_FAILURE(StartDueIn(reminder, 3));
  const std::string due_text = ListText(List(), 0, 0);
  const SYSTEMTIME due_at = LocalTimeIn(3);
  ASSERT_TRUE(SuspendProcess(*program_));
  // Long enough past its second that the next tick finds a gap, not a late tick.
  WaitUntil([&] { return SecondsSince(due_at) >= 9; }, 15000);
  ASSERT_TRUE(ResumeProcess(*program_));

  HWND box = WaitMessageBox(program_->Pid());
  ASSERT_NE(box, nullptr) << "the reminder due while the program was stopped did not fire";
  EXPECT_EQ(MessageBoxText(box), "错过的提醒（应在 " + due_text + "）\n睡醒了");
  ASSERT_TRUE(AnswerOk(box));
  EXPECT_TRUE(NoBoxOpen(program_->Pid(), main_));
}

TEST_F(ReminderScenario, PageAddsAndDeletesAndTheListSurvivesARestartAsFiveLinesARow) {
  StartAgain();
  const SYSTEMTIME before = LocalTimeIn(0);
  ASSERT_TRUE(ClickTab(tab_, 3));
  const int selecting = SecondsSince(before);
  HWND now_label = Control(main_, IDC_NOWTIMELABEL);
  // Keyboard order: the list, the time picker, the repeat box, the message, the program, then
  // the period box.
  EXPECT_EQ(TabOrder(main_, List(), 6),
            (std::vector<int>{IDC_LISTVIEW3, IDC_DATETIMEPICKER1, IDC_TIMECOMBOBOX, IDC_MSGEDIT,
                              IDC_EXEEDIT, IDC_TCOMBOBOX}));

  // The current time, each second while the page is open.
  ASSERT_TRUE(WaitUntil([&] { return Text(now_label) != "  "; }, 3000));
  EXPECT_TRUE(OneOf(Text(now_label), {TimeOfDay(LocalTimeIn(-1)), TimeOfDay(LocalTimeIn(0))}))
      << Text(now_label);
  // The reminders added below are for the selection's second and the one after: once those
  // have passed, none of them fires.
  WaitUntil([&] { return SecondsSince(before) >= 2; });

  Click(Control(main_, IDC_SPEEDBUTTON5));
  HWND box = WaitMessageBox(program_->Pid());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), "请添写提示内容或执行程序");
  ASSERT_TRUE(AnswerOk(box));
  EXPECT_EQ(ListCount(List()), 0);

  // A reminder at the time of day the page was selected.
  SetText(Control(main_, IDC_MSGEDIT), "喝水，休息一下");
  Click(Control(main_, IDC_SPEEDBUTTON5));
  ASSERT_TRUE(WaitUntil([&] { return ListCount(List()) == 1; }));
  const std::string first_time = ListText(List(), 0, 0);
  const std::optional<SYSTEMTIME> selected = Written(first_time, Seconds(before, selecting));
  ASSERT_TRUE(selected.has_value()) << first_time;
  EXPECT_EQ(ListRows(List(), 5), (Rows{{first_time, "每天一次", "1", "喝水，休息一下", ""}}));

  // A click right of the picker's text selects its last field, the seconds: Up takes a second
  // more. Right goes round to the first field, the year: Up there is undone.
  HWND picker = Control(main_, IDC_DATETIMEPICKER1);
  RECT area;
  GetClientRect(picker, &area);
  const LPARAM right_end = MAKELPARAM(area.right - 17, area.bottom / 2);
  PostMessageW(picker, WM_LBUTTONDOWN, MK_LBUTTON, right_end);
  PostMessageW(picker, WM_LBUTTONUP, 0, right_end);
  for (WORD key : {VK_UP, VK_RIGHT, VK_UP}) PostMessageW(picker, WM_KEYDOWN, key, 0);
  SetText(Control(main_, IDC_MSGEDIT), "");
  SetText(Control(main_, IDC_TCOMBOBOX), "每年一次");
  SetText(Control(main_, IDC_TIMECOMBOBOX), "3");
  SetText(Control(main_, IDC_EXEEDIT), "C:\\Program Files\\日历.exe");
  Click(Control(main_, IDC_SPEEDBUTTON5));
  ASSERT_TRUE(WaitUntil([&] { return ListCount(List()) == 2; }));
  // The seconds field turns over on its own, without carrying into the minutes.
  SYSTEMTIME later = *selected;
  later.wSecond = static_cast<WORD>((later.wSecond + 1) % 60);
  const std::string second_time = ListText(List(), 1, 0);
  EXPECT_EQ(second_time, TimeText(later));

  SetText(Control(main_, IDC_MSGEDIT), "删掉我");
  Click(Control(main_, IDC_SPEEDBUTTON5));
  ASSERT_TRUE(WaitUntil([&] { return ListCount(List()) == 3; }));
  // "删除" with nothing selected does nothing; with a row selected, deletes it at once.
  ListSelect(List(), -1);
  Click(Control(main_, IDC_SPEEDBUTTON3));
  ListSelect(List(), 2);
  Click(Control(main_, IDC_SPEEDBUTTON3));
  ASSERT_TRUE(WaitUntil([&] { return ListCount(List()) == 2; }));
  EXPECT_TRUE(OpenMessageBoxes(program_->Pid()).empty());

  // The second reminder's time of day becomes New Year's morning next year.
  SYSTEMTIME new_year{};
  new_year.wYear = static_cast<WORD>(before.wYear + 1);
  new_year.wMonth = 1;
  new_year.wDay = 1;
  new_year.wHour = 8;
  const std::string new_year_text = TimeText(new_year);
  ListEditCaption(List(), 1, new_year_text);
  const Rows rows = {{first_time, "每天一次", "1", "喝水，休息一下", ""},
                     {new_year_text, "每年一次", "3", "", "C:\\Program Files\\日历.exe"}};
  EXPECT_EQ(ListRows(List(), 5), rows);

  // Away from the page the time stands still.
  ASSERT_TRUE(ClickTab(tab_, 0));
  const std::string stopped = Text(now_label);
  const SYSTEMTIME left = LocalTimeIn(0);
  WaitUntil([&] { return SecondsSince(left) >= 2; });
  EXPECT_EQ(Text(now_label), stopped);

  CloseWithButton(*program_, main_);
  std::vector<std::string> lines;
  for (const auto& row : rows) lines.insert(lines.end(), row.begin(), row.end());
  EXPECT_EQ(ReadFileBytes(DataFile("Alarm.txt")), Lines(lines));

  StartAgain();
  ASSERT_TRUE(ClickTab(tab_, 3));
  EXPECT_EQ(ListRows(List(), 5), rows);
  now_label = Control(main_, IDC_NOWTIMELABEL);
  EXPECT_TRUE(WaitUntil([&] { return Text(now_label) != "  "; }, 3000));
  SaveScreenshot(main_, "reminder-page");

  // A click on "提醒周期" sorts the rows by it, Chinese by its GBK codes (年 C4EA before 天 CCEC).
  ClickColumn(List(), 1);
  EXPECT_TRUE(WaitUntil([&] { return ListRows(List(), 5) == Rows{rows[1], rows[0]}; }));
}

// A time text as the program writes it on Chinese Windows: "yyyy/M/d HH:mm:ss".
std::string ChineseTimeText(const SYSTEMTIME& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%u/%u/%u %02u:%02u:%02u", time.wYear, time.wMonth, time.wDay,
                time.wHour, time.wMinute, time.wSecond);
  return text;
}

// A reminder list written on a Chinese system and read on an English one (this scenario runs
// under C.UTF-8): it fires at its time and shows in the English formats; its file is written in
// them only once the list changes.
TEST_F(ReminderScenario, EnglishSystemFiresARemindersFileWrittenUnderChineseFormats) {
  const SYSTEMTIME due_at = LocalTimeIn(6);
  const std::vector<std::string> due = {ChineseTimeText(due_at), "每天一次", "1", "中文格式的提醒",
                                        ""};
  ASSERT_NE(due[0], TimeText(due_at)) << "the formats of this system are Chinese ones";
  StartWith({due, kPast});
  const std::string written = ReadFileBytes(DataFile("Alarm.txt"));
  ASSERT_TRUE(ClickTab(tab_, 3));
  EXPECT_EQ(ListText(List(), 0, 0), TimeText(due_at));

  HWND box = WaitMessageBox(program_->Pid(), 15000);
  ASSERT_NE(box, nullptr) << "the reminder did not fire";
  // In its second: not before it began, not a second late.
  EXPECT_EQ(SecondsSince(due_at), 1);
  EXPECT_EQ(MessageBoxText(box), "中文格式的提醒");
  ASSERT_TRUE(AnswerOk(box));
  EXPECT_TRUE(NoBoxOpen(program_->Pid(), main_));
  EXPECT_EQ(ReadFileBytes(DataFile("Alarm.txt")), written);

  // The list changes: its file now holds the times in this system's formats.
  ListSelect(List(), 1);
  Click(Control(main_, IDC_SPEEDBUTTON3));
  std::vector<std::string> rewritten = due;
  rewritten[0] = TimeText(due_at);
  EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(DataFile("Alarm.txt")) == Lines(rewritten); }))
      << ReadFileBytes(DataFile("Alarm.txt"));
}

}  // namespace
}  // namespace scenario
