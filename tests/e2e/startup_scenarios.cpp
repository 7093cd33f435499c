// Start, shutdown and the three list files.
#include "scenario.h"

namespace scenario {
namespace {

TEST_F(Scenario, FirstStartInAnEmptyFolderThenAnOrderlyEnd) {
  std::unique_ptr<Program> program;
  HWND main = Start(program);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(Visible(main));
  EXPECT_FALSE(IsIconic(main));
  EXPECT_TRUE(GetWindowLongW(main, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(WaitUntil([&] { return SystemCloseGreyed(main); }));

  RECT client;
  GetClientRect(main, &client);
  EXPECT_EQ(client.right, 449);
  EXPECT_EQ(client.bottom, 329);
  RECT frame;
  GetWindowRect(main, &frame);
  const RECT work = WorkArea();
  EXPECT_NEAR((frame.left + frame.right) / 2, (work.left + work.right) / 2, 2);
  EXPECT_NEAR((frame.top + frame.bottom) / 2, (work.top + work.bottom) / 2, 2);

  HWND tab = Control(main, IDC_PAGECONTROL);
  const std::vector<std::string> captions = {"热键设置", "收藏夹", "隐藏键设置", "定时提醒",
                                             "选项"};
  ASSERT_EQ(TabCount(tab), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TabText(tab, i), captions[static_cast<std::size_t>(i)]);
  EXPECT_EQ(CurrentTab(tab), 0);

  HWND hotkeys = Control(main, IDC_LISTVIEW1);
  EXPECT_EQ(ListRows(hotkeys, 2), kBuiltIn);
  for (int row = 0; row < 6; ++row) EXPECT_TRUE(ListChecked(hotkeys, row)) << row;
  // A page is made when it is first turned to.
  const struct {
    int page;
    int id;
    std::vector<std::string> captions;
    std::vector<int> widths;
  } lists[] = {
      {0, IDC_LISTVIEW1, {"热键", "路径"}, {100, 300}},
      {1, IDC_LISTVIEW2, {"别名", "实际路径"}, {140, 263}},
      {3,
       IDC_LISTVIEW3,
       {"提醒时间", "提醒周期", "每次重复", "提醒内容", "执行程序"},
       {120, 60, 60, 100, 80}},
  };
  for (const auto& list : lists) {
    ASSERT_TRUE(ClickTab(tab, list.page));
    HWND view = Control(main, list.id);
    ASSERT_EQ(ColumnCount(view), static_cast<int>(list.captions.size()));
    for (int c = 0; c < ColumnCount(view); ++c) {
      EXPECT_EQ(ColumnText(view, c), list.captions[static_cast<std::size_t>(c)]);
      EXPECT_EQ(ColumnWidth(view, c), list.widths[static_cast<std::size_t>(c)]);
    }
    if (list.id != IDC_LISTVIEW1) {
      EXPECT_EQ(ListCount(view), 0);
    }
  }
  ASSERT_TRUE(ClickTab(tab, 4));
  EXPECT_TRUE(Checked(Control(main, IDC_AUTORUNCHECKBOX)));
  EXPECT_EQ(Text(Control(main, IDC_AUTORUNCHECKBOX)), "开机自动运行");

  // The start has registered every entry, marked the instance and written the autorun value.
  EXPECT_FALSE(CombinationFree(MOD_CONTROL, 'N'));
  EXPECT_FALSE(CombinationFree(MOD_CONTROL, VK_F1));
  EXPECT_TRUE(AtomExists("TavikHotKey"));
  EXPECT_TRUE(AtomExists("MyHotkey5"));
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), AutorunCommand());
  EXPECT_EQ(RunValue(HKEY_LOCAL_MACHINE), std::nullopt);
  EXPECT_TRUE(FileExists(Data()));
  EXPECT_FALSE(FileExists(DataFile("HotKey.txt")));

  if (const char* shots = std::getenv("TAVIK_SCREENSHOTS")) {
    for (int page = 0; page < 5; ++page) {
      ASSERT_TRUE(ClickTab(tab, page));
      RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      EXPECT_TRUE(SaveWindowBmp(
          main, Widen(ToWindowsPath(shots) + "\\page" + std::to_string(page) + ".bmp")));
    }
  }

  CloseWithButton(*program, main);
  std::vector<std::string> expected;
  for (const auto& row : kBuiltIn) expected.insert(expected.end(), row.begin(), row.end());
  EXPECT_EQ(ReadFileBytes(DataFile("HotKey.txt")), Lines(expected));
  EXPECT_EQ(ReadFileBytes(DataFile("Fav.txt")), "");
  EXPECT_EQ(ReadFileBytes(DataFile("Alarm.txt")), "");
  EXPECT_FALSE(AtomExists("TavikHotKey"));
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(AtomExists("MyHotkey" + std::to_string(i))) << i;
  EXPECT_TRUE(CombinationFree(MOD_CONTROL, 'N'));
  // The box was on: the value stays for the next logon.
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), AutorunCommand());
}

TEST_F(Scenario, EmptyHotkeyFileGivesAnEmptyListWithoutTheBuiltInEntries) {
  CreateDirectoryW(Widen(Data()).c_str(), nullptr);
  WriteFile(DataFile("HotKey.txt"), "");
  std::unique_ptr<Program> program;
  HWND main = Start(program);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(ListCount(Control(main, IDC_LISTVIEW1)), 0);
  EXPECT_TRUE(CombinationFree(MOD_CONTROL, 'N'));
  CloseWithButton(*program, main);
  EXPECT_EQ(ReadFileBytes(DataFile("HotKey.txt")), "");
}

TEST_F(Scenario, SevenLineAlarmFileKeepsItsShortLastRowAndIsNotWrittenUnchanged) {
  CreateDirectoryW(Widen(Data()).c_str(), nullptr);
  const std::vector<std::string> reminder = {"2026/12/24 20:00:00", "每年一次", "3", "平安夜 聚餐",
                                             "C:\\Program Files\\日历.exe"};
  std::vector<std::string> seven = reminder;
  seven.push_back("2027/1/1");
  seven.push_back("当次有效");
  WriteFile(DataFile("Alarm.txt"), Lines(seven));

  std::unique_ptr<Program> program;
  HWND main = Start(program);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(ClickTab(Control(main, IDC_PAGECONTROL), 3));
  EXPECT_EQ(ListRows(Control(main, IDC_LISTVIEW3), 5),
            (Rows{reminder, {"2027/1/1", "当次有效", "", "", ""}}));
  CloseWithButton(*program, main);
  EXPECT_EQ(ReadFileBytes(DataFile("Alarm.txt")), Lines(seven));
}

TEST_F(Scenario, SecondCopySaysTheProgramIsRunningThenRunsToo) {
  std::unique_ptr<Program> first;
  HWND first_main = Start(first);
  ASSERT_NE(first_main, nullptr);

  auto second = std::make_unique<Program>(Exe(), std::vector<std::string>{}, folder_);
  HWND box = WaitMessageBox(second->Pid());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), "程序已经运行");
  EXPECT_EQ(WindowTitle(box), kTitle);
  HWND early = FindTopWindow(second->Pid(), "TTavikHotKeyForm");
  EXPECT_TRUE(early == nullptr || !Visible(early));  // the box comes before any window
  ASSERT_TRUE(AnswerOk(box));
  // Then one box names the hotkeys the first copy holds; their entries show unticked.
  box = WaitMessageBox(second->Pid());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), kBuiltInHeldElsewhere);
  ASSERT_TRUE(AnswerOk(box));
  HWND second_main = second->WaitMainWindow(kTitle, kStartMs);
  ASSERT_NE(second_main, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return Visible(second_main); }));
  HWND list = Control(second_main, IDC_LISTVIEW1);
  for (int row = 0; row < 6; ++row) EXPECT_FALSE(ListChecked(list, row)) << row;

  CloseWithButton(*second, second_main);
  EXPECT_TRUE(AtomExists("TavikHotKey"));  // the first copy's marker stays
  CloseWithButton(*first, first_main);
  EXPECT_FALSE(AtomExists("TavikHotKey"));
}

TEST_F(Scenario, LoadArgumentStartsWithoutShowingTheMainWindow) {
  std::unique_ptr<Program> program;
  HWND main = Start(program, {"/load"});
  ASSERT_NE(main, nullptr);
  // In the notification area: the icon, no window and so no taskbar button.
  EXPECT_TRUE(WaitUntil([&] { return TrayIconPresent(main); }));
  EXPECT_FALSE(Visible(main));
  EXPECT_FALSE(SystemCloseGreyed(main));  // it has never been shown
  EXPECT_FALSE(CombinationFree(MOD_CONTROL, 'N'));

  // A click on the icon shows the window for the first time, centred, and removes the icon.
  TrayClick(main, WM_LBUTTONUP);
  EXPECT_TRUE(WaitUntil([&] { return Visible(main) && !IsIconic(main); }));
  EXPECT_TRUE(WaitUntil([&] { return SystemCloseGreyed(main); }));
  EXPECT_TRUE(WaitUntil([&] { return !TrayIconPresent(main); }));
  RECT window;
  GetWindowRect(main, &window);
  const RECT work = WorkArea();
  EXPECT_NEAR((window.left + window.right) / 2, (work.left + work.right) / 2, 2);
  // The controls made at this first show are all there: the options page names the data folder
  // and offers the backup.
  ASSERT_TRUE(ClickTab(Control(main, IDC_PAGECONTROL), 4));
  EXPECT_EQ(Text(Control(main, IDC_DATAFOLDERLABEL)), Data());
  for (int id : {IDC_EXPORTBTN, IDC_IMPORTBTN}) EXPECT_TRUE(Visible(Control(main, id))) << id;
  CloseWithButton(*program, main);
}

TEST_F(Scenario, AutorunFollowsTheBoxUnderTheCurrentUserAndOffStaysOff) {
  // An earlier version wrote the value for every user of the machine: it goes.
  RegWriteString(HKEY_LOCAL_MACHINE, kRunKey, "TavikHotkey", AutorunCommand());
  std::unique_ptr<Program> program;
  HWND main = Start(program);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), AutorunCommand());
  EXPECT_EQ(RunValue(HKEY_LOCAL_MACHINE), std::nullopt);

  // The box acts at once.
  ASSERT_TRUE(ClickTab(Control(main, IDC_PAGECONTROL), 4));
  HWND box = Control(main, IDC_AUTORUNCHECKBOX);
  Click(box);
  ASSERT_TRUE(WaitUntil([&] { return !Checked(box); }));
  EXPECT_TRUE(WaitUntil([&] { return !RunValue(HKEY_CURRENT_USER).has_value(); }));
  CloseWithButton(*program, main);
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), std::nullopt);

  // Off stays off at the next start; ticked again, the value is back.
  main = Start(program);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(ClickTab(Control(main, IDC_PAGECONTROL), 4));
  box = Control(main, IDC_AUTORUNCHECKBOX);
  EXPECT_FALSE(Checked(box));
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), std::nullopt);
  Click(box);
  EXPECT_TRUE(WaitUntil([&] { return RunValue(HKEY_CURRENT_USER) == AutorunCommand(); }));
  CloseWithButton(*program, main);
  EXPECT_EQ(RunValue(HKEY_LOCAL_MACHINE), std::nullopt);
}

TEST_F(Scenario, UnreadableListIsReportedAndNotWrittenOver) {
  CreateDirectoryW(Widen(Data()).c_str(), nullptr);
  const std::string favourites = Lines({"照片", "D:\\照片"});
  WriteFile(DataFile("Fav.txt"), favourites);
  HANDLE lock = CreateFileW(Widen(DataFile("Fav.txt")).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);

  auto program = std::make_unique<Program>(Exe(), std::vector<std::string>{}, folder_);
  HWND box = WaitMessageBox(program->Pid());
  ASSERT_NE(box, nullptr);
  EXPECT_NE(MessageBoxText(box).find("Fav.txt"), std::string::npos) << MessageBoxText(box);
  ASSERT_TRUE(AnswerOk(box));
  HWND main = program->WaitMainWindow(kTitle, kStartMs);
  ASSERT_NE(main, nullptr);
  CloseHandle(lock);
  // The rest of the start went on.
  EXPECT_FALSE(CombinationFree(MOD_CONTROL, 'N'));
  EXPECT_TRUE(RunValue(HKEY_CURRENT_USER).has_value());

  CloseWithButton(*program, main);
  EXPECT_EQ(ReadFileBytes(DataFile("Fav.txt")), favourites);
  EXPECT_TRUE(FileExists(DataFile("HotKey.txt")));
}

TEST_F(Scenario, EndOfTheSessionSavesTheLists) {
  std::unique_ptr<Program> program;
  HWND main = Start(program);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(SendMessageW(main, WM_QUERYENDSESSION, 0, 0));
  SendMessageW(main, WM_ENDSESSION, TRUE, 0);
  // Windows may end the process right after WM_ENDSESSION: the lists must be on disk by now.
  program->Kill();
  EXPECT_EQ(ReadFileBytes(DataFile("HotKey.txt")).substr(0, 9), "Ctrl+F1\r\n");
  EXPECT_TRUE(FileExists(DataFile("Fav.txt")));
  EXPECT_TRUE(FileExists(DataFile("Alarm.txt")));
}

// The interface reads right on a system whose code page is not Chinese (run under C.UTF-8).
TEST_F(Scenario, EnglishSystemShowsTheChineseInterface) {
  std::unique_ptr<Program> program;
  HWND main = Start(program);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(TabText(Control(main, IDC_PAGECONTROL), 3), "定时提醒");
  EXPECT_EQ(ListRows(Control(main, IDC_LISTVIEW1), 2), kBuiltIn);
  if (const char* shots = std::getenv("TAVIK_SCREENSHOTS")) {
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(SaveWindowBmp(main, Widen(ToWindowsPath(shots) + "\\english-page0.bmp")));
  }
  CloseWithButton(*program, main);
  std::vector<std::string> expected;
  for (const auto& row : kBuiltIn) expected.insert(expected.end(), row.begin(), row.end());
  EXPECT_EQ(ReadFileBytes(DataFile("HotKey.txt")), Lines(expected));
}

}  // namespace
}  // namespace scenario
