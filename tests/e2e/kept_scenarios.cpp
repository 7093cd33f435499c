// What the program keeps for the user outlasts a kill: the lists are written soon after each
// change, the settings too; a list saved by Notepad in Unicode is read and never written empty.
#include "scenario.h"

namespace scenario {
namespace {

// A write goes to the disk before it counts (the program flushes it): on a busy disk that can
// take a few seconds.
constexpr int kDiskMs = 15000;

// Waits until the file holds `text` (its GBK bytes) somewhere.
bool FileHolds(const std::string& file, const std::string& text) {
  return WaitUntil(
      [&] { return FileExists(file) && ReadFileBytes(file).find(Gbk(text)) != std::string::npos; },
      kDiskMs);
}

TEST_F(Scenario, AKilledProgramKeepsAFavouriteAHotkeyAndAReminderAddedBeforeTheKill) {
  std::unique_ptr<Program> program;
  HWND main = Start(program);
  ASSERT_NE(main, nullptr);
  HWND tab = Control(main, IDC_PAGECONTROL);

  SetHotkey(Control(main, IDC_HOTKEY1), VK_F9, HOTKEYF_CONTROL);
  SetText(Control(main, IDC_COMBOBOX1), "C:\\笔记\\待办.txt");
  Click(Control(main, IDC_ADDBTN));
  ASSERT_TRUE(WaitUntil([&] { return ListCount(Control(main, IDC_LISTVIEW1)) == 7; }));

  ASSERT_TRUE(ClickTab(tab, 1));
  SetText(Control(main, IDC_COMBOBOX2), "D:\\照片");
  SetText(Control(main, IDC_NAMEEDIT), "家里的照片");
  Click(Control(main, IDC_SPEEDBUTTON1));
  ASSERT_TRUE(WaitUntil([&] { return ListCount(Control(main, IDC_LISTVIEW2)) == 1; }));

  ASSERT_TRUE(ClickTab(tab, 3));
  SetText(Control(main, IDC_MSGEDIT), "交周报");
  Click(Control(main, IDC_SPEEDBUTTON5));
  ASSERT_TRUE(WaitUntil([&] { return ListCount(Control(main, IDC_LISTVIEW3)) == 1; }));
  const std::string reminder_time = ListText(Control(main, IDC_LISTVIEW3), 0, 0);

  // Within a second of each change the files hold it; no orderly end comes.
  EXPECT_TRUE(FileHolds(DataFile("HotKey.txt"), "C:\\笔记\\待办.txt"));
  EXPECT_TRUE(FileHolds(DataFile("Fav.txt"), "家里的照片"));
  EXPECT_TRUE(FileHolds(DataFile("Alarm.txt"), "交周报"));
  program->Kill();

  main = Start(program);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(main); }));
  EXPECT_TRUE(OpenMessageBoxes(program->Pid()).empty());  // the killed copy runs no more
  Rows hotkeys = kBuiltIn;
  hotkeys.push_back({"Ctrl+F9", "C:\\笔记\\待办.txt"});
  EXPECT_EQ(ListRows(Control(main, IDC_LISTVIEW1), 2), hotkeys);
  EXPECT_FALSE(CombinationFree(MOD_CONTROL, VK_F9));
  tab = Control(main, IDC_PAGECONTROL);
  ASSERT_TRUE(ClickTab(tab, 1));
  EXPECT_EQ(ListRows(Control(main, IDC_LISTVIEW2), 2), (Rows{{"家里的照片", "D:\\照片"}}));
  ASSERT_TRUE(ClickTab(tab, 3));
  EXPECT_EQ(ListRows(Control(main, IDC_LISTVIEW3), 5),
            (Rows{{reminder_time, "每天一次", "1", "交周报", ""}}));
  CloseWithButton(*program, main);
}

TEST_F(Scenario, NotepadsUnicodeFavouritesShowAndTheFileIsNeverWrittenEmpty) {
  CreateDirectoryW(Widen(Data()).c_str(), nullptr);
  // Notepad's "Unicode": UTF-16 little-endian after its byte-order mark.
  const std::wstring text = L"\uFEFF\u5BB6\r\nC:\\Users\r\n\u7167\u7247\r\nD:\\\u7167\u7247\r\n";
  const std::string unicode(reinterpret_cast<const char*>(text.data()),
                            text.size() * sizeof(wchar_t));
  WriteFile(DataFile("Fav.txt"), unicode);

  std::unique_ptr<Program> program;
  HWND main = Start(program);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(ClickTab(Control(main, IDC_PAGECONTROL), 1));
  HWND list = Control(main, IDC_LISTVIEW2);
  EXPECT_EQ(ListRows(list, 2), (Rows{{"家", "C:\\Users"}, {"照片", "D:\\照片"}}));
  CloseWithButton(*program, main);
  EXPECT_EQ(ReadFileBytes(DataFile("Fav.txt")), unicode);  // unchanged: not written

  // Changed, it is written in UTF-8 with the byte-order mark, every row kept.
  main = Start(program);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(ClickTab(Control(main, IDC_PAGECONTROL), 1));
  list = Control(main, IDC_LISTVIEW2);
  ListSelect(list, 0);
  Click(Control(main, IDC_SPEEDBUTTON2));
  ASSERT_TRUE(WaitUntil([&] { return ListCount(list) == 1; }));
  const std::string utf8 = "\xEF\xBB\xBF照片\r\nD:\\照片\r\n";
  EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(DataFile("Fav.txt")) == utf8; }, kDiskMs))
      << ReadFileBytes(DataFile("Fav.txt"));
  CloseWithButton(*program, main);
}

TEST_F(Scenario, WhatTheUserSetStaysSetAfterAKill) {
  std::unique_ptr<Program> program;
  HWND main = Start(program);
  ASSERT_NE(main, nullptr);
  HWND clock = FindTopWindow(program->Pid(), "TClockForm");
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(clock); }));
  HWND tab = Control(main, IDC_PAGECONTROL);

  ListSetChecked(Control(main, IDC_LISTVIEW1), 1, false);  // Ctrl+F2, 隐藏活动窗口
  ASSERT_TRUE(WaitUntil([] { return CombinationFree(MOD_CONTROL, VK_F2); }));
  ASSERT_TRUE(ClickTab(tab, 2));
  SetText(Control(main, IDC_TITLEEDIT), "草稿 - 记事本");
  Click(Control(main, IDC_ADDTITLEBTN));
  ASSERT_TRUE(WaitUntil([&] { return ListBoxItems(Control(main, IDC_LISTBOX1)).size() == 3; }));
  ASSERT_TRUE(ClickTab(tab, 4));
  Click(Control(main, IDC_CLOCKCHECKBOX));
  ASSERT_TRUE(WaitUntil([&] { return !Visible(clock); }));

  EXPECT_TRUE(FileHolds(DataFile("Settings.ini"), "Clock=0"));
  program->Kill();

  main = Start(program);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(main); }));
  EXPECT_FALSE(ListChecked(Control(main, IDC_LISTVIEW1), 1));
  EXPECT_TRUE(ListChecked(Control(main, IDC_LISTVIEW1), 0));
  EXPECT_TRUE(CombinationFree(MOD_CONTROL, VK_F2));
  EXPECT_FALSE(CombinationFree(MOD_CONTROL, VK_F1));
  tab = Control(main, IDC_PAGECONTROL);
  ASSERT_TRUE(ClickTab(tab, 2));
  EXPECT_EQ(ListBoxItems(Control(main, IDC_LISTBOX1)),
            (std::vector<std::string>{"explorer", ":\\", "草稿 - 记事本"}));
  ASSERT_TRUE(ClickTab(tab, 4));
  EXPECT_FALSE(Checked(Control(main, IDC_CLOCKCHECKBOX)));
  clock = FindTopWindow(program->Pid(), "TClockForm");
  ASSERT_NE(clock, nullptr);
  EXPECT_FALSE(Visible(clock));
  CloseWithButton(*program, main);
}

}  // namespace
}  // namespace scenario
