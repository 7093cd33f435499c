// Window hiding: the four hide actions on the windows of another program (window_maker, which
// opens windows of chosen classes and titles), the hide-keys page with its lists and class
// picker, and that no window stays hidden when the program ends or is killed.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "hiding_scenario.h"

namespace scenario {
namespace {

constexpr COLORREF kDarkRed = RGB(64, 0, 0);
constexpr COLORREF kDarkGreen = RGB(0, 64, 0);

// How many pixels of exactly this colour the screen shows inside the window.
int CountPixels(HWND hwnd, COLORREF colour) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  const std::uint32_t wanted =
      (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  int count = 0;
  for (int i = 0; pixels != nullptr && i < width * height; ++i) {
    count += (pixels[i] & 0xFFFFFF) == wanted;
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return count;
}

TEST_F(HidingScenario, HideAllHidesEveryOtherWindowAndTheProgramTheNextPressShowsThem) {
  const auto windows =
      MakeWindows({"TavikPlain|一号窗口", "TavikPlain|二号窗口", "TavikOther|C:\\三号"});
  HWND clock = FindTopWindow(program_->Pid(), "TClockForm");
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(clock); }));

  Press(VK_F1);
  ASSERT_TRUE(WaitUntil([&] { return NoneVisible(windows); }));
  // The program's other windows go like any other; the main window is spared by the walk, and
  // then goes into the notification area without its icon.
  EXPECT_FALSE(Visible(clock));
  EXPECT_TRUE(WaitUntil([&] { return !Visible(main_); }));
  EXPECT_FALSE(TrayIconPresent(main_));
  for (HWND hwnd : windows) EXPECT_EQ(Slots(hwnd), 1);
  EXPECT_EQ(Slots(clock), 1);
  EXPECT_EQ(Slots(main_), 0);

  Press(VK_F1);
  EXPECT_TRUE(WaitUntil([&] { return AllVisible(windows) && Visible(clock); }));
  EXPECT_TRUE(WaitUntil([&] { return TrayIconPresent(main_); }));
  EXPECT_FALSE(Visible(main_));  // the program stays in the notification area
  EXPECT_TRUE(WaitUntil([&] { return !FileExists(DataFile(kJournal)); }));
}

TEST_F(HidingScenario, HideAllWithoutHidingTheProgramLeavesTheMainWindowOnScreen) {
  HWND tab = Control(main_, IDC_PAGECONTROL);
  ASSERT_TRUE(ClickTab(tab, 4));
  Screenshot("options_page");
  // The four options of hide-all, as they are at start (their places: layout_scenarios.cpp).
  const struct {
    int id;
    const char* caption;
    bool on;
  } boxes[] = {
      {IDC_TRAYHIDECHECKBOX, "全隐藏时隐藏托盘区", false},
      {IDC_APPHIDECHECKBOX, "全隐藏时隐藏本程序", true},
      {IDC_PROGCHECKBOX, "全隐藏时隐藏桌面图标", false},
      {IDC_SHELLTRAYCHECKBOX, "全隐藏时隐藏任务栏", false},
  };
  for (const auto& box : boxes) {
    HWND hwnd = Control(main_, box.id);
    EXPECT_EQ(Text(hwnd), box.caption);
    EXPECT_EQ(Checked(hwnd), box.on) << box.caption;
  }

  HWND app_hide = Control(main_, IDC_APPHIDECHECKBOX);
  Click(app_hide);
  ASSERT_TRUE(WaitUntil([&] { return !Checked(app_hide); }));
  const auto windows = MakeWindows({"TavikPlain|留在原处", "TavikOther|另一个"});

  Press(VK_F1);
  ASSERT_TRUE(WaitUntil([&] { return NoneVisible(windows); }));
  EXPECT_TRUE(Visible(main_));
  EXPECT_FALSE(IsIconic(main_));
  Press(VK_F1);
  EXPECT_TRUE(WaitUntil([&] { return AllVisible(windows); }));
  EXPECT_TRUE(Visible(main_));
  EXPECT_FALSE(TrayIconPresent(main_));
}

// Hide active with the main window in front, then hide all twice: the main window comes back
// shown (not minimised with a taskbar button beside a tray icon), and its minimise box works.
TEST_F(HidingScenario, HideActiveOnTheMainWindowThenHideAllTwiceBringsItBackShown) {
  const auto windows = MakeWindows({"TavikPlain|别的窗口"});
  ASSERT_TRUE(BringToFront(main_));
  Press(VK_F2);
  ASSERT_TRUE(WaitUntil([&] { return !Visible(main_); }));
  EXPECT_FALSE(TrayIconPresent(main_));

  Press(VK_F1);
  ASSERT_TRUE(WaitUntil([&] { return NoneVisible(windows); }));
  EXPECT_FALSE(Visible(main_));
  EXPECT_FALSE(TrayIconPresent(main_));
  Press(VK_F1);
  ASSERT_TRUE(WaitUntil([&] { return AllVisible(windows); }));
  EXPECT_TRUE(WaitUntil([&] { return Visible(main_) && !IsIconic(main_); }));
  EXPECT_FALSE(TrayIconPresent(main_));

  PostMessageW(main_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(WaitUntil([&] { return TrayIconPresent(main_) && !Visible(main_); }));
}

// With "全隐藏时隐藏本程序" off, hide-all hides the clock; a minimise into the notification area
// leaves it hidden, and the next hide-all press brings it back.
TEST_F(HidingScenario, AClockHiddenByHideAllStaysHiddenThroughAMinimise) {
  HWND clock = FindTopWindow(program_->Pid(), "TClockForm");
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(clock); }));
  ASSERT_TRUE(ClickTab(Control(main_, IDC_PAGECONTROL), 4));
  HWND app_hide = Control(main_, IDC_APPHIDECHECKBOX);
  Click(app_hide);
  ASSERT_TRUE(WaitUntil([&] { return !Checked(app_hide); }));

  Press(VK_F1);
  ASSERT_TRUE(WaitUntil([&] { return !Visible(clock); }));
  // Sent: the minimise has been handled when the check comes.
  DWORD_PTR ignored = 0;
  ASSERT_TRUE(
      SendMessageTimeoutW(main_, WM_SYSCOMMAND, SC_MINIMIZE, 0, SMTO_NORMAL, kWaitMs, &ignored));
  ASSERT_TRUE(TrayIconPresent(main_));
  EXPECT_FALSE(Visible(clock));

  Press(VK_F1);
  EXPECT_TRUE(WaitUntil([&] { return Visible(clock); }));
}

TEST_F(HidingScenario, ByTitleWithTheDefaultList) {
  const auto windows = MakeWindows({
      "TavikPlain|D:\\资料\\报告.txt - 查看器",  // ":\"
      "TavikPlain|Explorer 浏览器",              // the word only capitalised: spared
      "TavikPlain|explorer - C:\\",              // both entries: two slots
      "TavikPlain|普通窗口",
  });
  Press(VK_F3);
  ASSERT_TRUE(WaitUntil([&] { return NoneVisible({windows[0], windows[2]}); }));
  EXPECT_TRUE(AllVisible({windows[1], windows[3], main_}));
  EXPECT_EQ(Slots(windows[0]), 1);
  EXPECT_EQ(Slots(windows[2]), 2);
  EXPECT_EQ(Journal().size(), 3u);

  Press(VK_F3);
  EXPECT_TRUE(WaitUntil([&] { return AllVisible(windows); }));
  EXPECT_TRUE(WaitUntil([&] { return !FileExists(DataFile(kJournal)); }));
}

TEST_F(HidingScenario, ByClassWithTheDefaultList) {
  const auto windows = MakeWindows({
      "IEFrame|网页一",
      "TavikIEFrameHost|网页二",     // contains "IEFrame"
      "Tavik_ieframe_lower|网页三",  // only in lower case: spared
      "TavikPlain|网页四",
  });
  Press(VK_F4);
  ASSERT_TRUE(WaitUntil([&] { return NoneVisible({windows[0], windows[1]}); }));
  EXPECT_TRUE(AllVisible({windows[2], windows[3], main_}));
  EXPECT_EQ(Journal().size(), 2u);

  Press(VK_F4);
  EXPECT_TRUE(WaitUntil([&] { return AllVisible(windows); }));
}

TEST_F(HidingScenario, HideActiveHidesTheWindowInFrontAndBringsItBack) {
  const auto windows = MakeWindows({"TavikPlain|前面的窗口", "TavikPlain|旁边的窗口"});
  ASSERT_TRUE(BringToFront(windows[0]));

  Press(VK_F2);
  ASSERT_TRUE(WaitUntil([&] { return !Visible(windows[0]); })) << "hidden: " << Hidden();
  EXPECT_TRUE(AllVisible({windows[1], main_}));
  EXPECT_EQ(Journal(), std::vector<std::string>{Handle(windows[0])});

  Press(VK_F2);
  EXPECT_TRUE(WaitUntil([&] { return Visible(windows[0]); }));
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == windows[0]; }));
}

TEST_F(HidingScenario, ThePageEditsTheListsThatTheActionsUse) {
  HWND tab = Control(main_, IDC_PAGECONTROL);
  ASSERT_TRUE(ClickTab(tab, 2));
  HWND titles = Control(main_, IDC_LISTBOX1);
  HWND classes = Control(main_, IDC_LISTBOX2);
  HWND picker = Control(main_, IDC_COMBOBOX3);
  HWND title_edit = Control(main_, IDC_TITLEEDIT);
  EXPECT_EQ(ListBoxItems(titles), (std::vector<std::string>{"explorer", ":\\"}));
  EXPECT_EQ(ListBoxItems(classes), std::vector<std::string>{"IEFrame"});
  EXPECT_EQ(Text(picker), "IEFrame");
  EXPECT_TRUE(ComboItems(picker).empty());

  // A class that differs from a listed one only in letter case is refused.
  SetText(picker, "ieframe");
  Click(Control(main_, IDC_ADDCLASSBTN));
  ExpectMessage("已经添加!");
  EXPECT_EQ(ListBoxItems(classes), std::vector<std::string>{"IEFrame"});

  // A title goes to the end; the edit keeps it.
  SetText(title_edit, "苹果");
  Click(Control(main_, IDC_ADDTITLEBTN));
  EXPECT_TRUE(WaitUntil([&] { return ListBoxItems(titles).size() == 3; }));
  EXPECT_EQ(ListBoxItems(titles), (std::vector<std::string>{"explorer", ":\\", "苹果"}));
  EXPECT_EQ(Text(title_edit), "苹果");
  Screenshot("hide_keys_page");
  // Buttons' captions in dark red, the lists' entries in dark green.
  EXPECT_GT(CountPixels(Control(main_, IDC_ADDTITLEBTN), kDarkRed), 0);
  EXPECT_GT(CountPixels(Control(main_, IDC_DELCLASSBTN), kDarkRed), 0);
  EXPECT_GT(CountPixels(titles, kDarkGreen), 0);
  EXPECT_GT(CountPixels(classes, kDarkGreen), 0);

  // "删除<<" takes the selected entry.
  SendMessageW(titles, LB_SETCURSEL, 0, 0);
  Click(Control(main_, IDC_DELTITLEBTN));
  EXPECT_TRUE(WaitUntil([&] { return ListBoxItems(titles).size() == 2; }));
  EXPECT_EQ(ListBoxItems(titles), (std::vector<std::string>{":\\", "苹果"}));

  // The picker lists the classes of the visible windows as it drops down, each once; its text
  // stays.
  const auto windows =
      MakeWindows({"TavikPickA|甲", "TavikPickA|乙", "TavikPickB|红苹果", "!TavikPickHidden|丁"});
  SetText(picker, "TavikPickB");
  PostMessageW(picker, CB_SHOWDROPDOWN, TRUE, 0);
  // The list is made before the box drops down; it is read once it is down.
  ASSERT_TRUE(WaitUntil([&] { return SendMessageW(picker, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
  const std::vector<std::string> items = ComboItems(picker);
  EXPECT_EQ(std::count(items.begin(), items.end(), "TavikPickB"), 1);
  EXPECT_EQ(std::count(items.begin(), items.end(), "TavikPickA"), 1);
  EXPECT_EQ(std::count(items.begin(), items.end(), "TavikPickHidden"), 0);
  EXPECT_EQ(std::count(items.begin(), items.end(), "TTavikHotKeyForm"), 1);
  PostMessageW(picker, CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_EQ(Text(picker), "TavikPickB");
  Click(Control(main_, IDC_ADDCLASSBTN));
  EXPECT_TRUE(WaitUntil([&] { return ListBoxItems(classes).size() == 2; }));
  EXPECT_EQ(ListBoxItems(classes), (std::vector<std::string>{"IEFrame", "TavikPickB"}));

  // The actions use the lists as the page left them.
  Press(VK_F4);
  ASSERT_TRUE(WaitUntil([&] { return !Visible(windows[2]); }));
  EXPECT_TRUE(AllVisible({windows[0], windows[1]}));
  Press(VK_F4);
  ASSERT_TRUE(WaitUntil([&] { return Visible(windows[2]); }));
  Press(VK_F3);  // "苹果" now hides "红苹果"
  ASSERT_TRUE(WaitUntil([&] { return !Visible(windows[2]); }));
  Press(VK_F3);
  ASSERT_TRUE(WaitUntil([&] { return Visible(windows[2]); }));

  // Enter clicks "应用", the page's default button.
  SetHotkey(Control(main_, IDC_HIDEALLHOTKEY), 'J', HOTKEYF_CONTROL | HOTKEYF_ALT);
  ASSERT_TRUE(BringToFront(main_));
  PostMessageW(title_edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  PostMessageW(title_edit, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  ASSERT_TRUE(WaitUntil([&] {
    return GetGUIThreadInfo(GetWindowThreadProcessId(main_, nullptr), &gui) &&
           gui.hwndFocus == title_edit;
  }));
  PressKeys({VK_RETURN});
  HWND hotkeys = Control(main_, IDC_LISTVIEW1);
  EXPECT_TRUE(WaitUntil([&] { return ListText(hotkeys, 0, 0) == "Ctrl+Alt+J"; }));
  EXPECT_TRUE(CombinationFree(MOD_CONTROL, VK_F1));
}

TEST_F(HidingScenario, ClosingTheProgramShowsTheWindowsItHid) {
  const auto windows = MakeWindows({"TavikPlain|E:\\备份"});
  Press(VK_F3);
  ASSERT_TRUE(WaitUntil([&] { return !Visible(windows[0]); }));
  EXPECT_EQ(Slots(windows[0]), 1);

  CloseWithButton(*program_, main_);
  EXPECT_TRUE(Visible(windows[0]));
  EXPECT_TRUE(WaitUntil([&] { return !FileExists(DataFile(kJournal)); }));
}

TEST_F(HidingScenario, AStartAfterAKillShowsTheWindowsTheKilledCopyHid) {
  const auto windows = MakeWindows({"TavikPlain|被藏的窗口", "IEFrame|另一个被藏的"});
  Press(VK_F1);
  ASSERT_TRUE(WaitUntil([&] { return NoneVisible(windows); }));
  EXPECT_EQ(Slots(windows[0]), 1);

  program_->Kill();
  EXPECT_TRUE(NoneVisible(windows));
  EXPECT_TRUE(AtomExists("TavikHotKey"));  // what the killed copy leaves in the atom table

  // The next start knows that no copy runs: no "程序已经运行", and the windows come back.
  main_ = Start(program_);
  ASSERT_NE(main_, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return AllVisible(windows); }));
  EXPECT_TRUE(WaitUntil([&] { return !FileExists(DataFile(kJournal)); }));
  ASSERT_TRUE(WaitUntil([&] { return Visible(main_); }));
  EXPECT_TRUE(OpenMessageBoxes(program_->Pid()).empty());
}

TEST_F(HidingScenario, ASecondCopyLeavesTheFirstOnesHiddenWindowsAndJournalAlone) {
  const auto windows = MakeWindows({"TavikPlain|E:\\第一份藏的"});
  Press(VK_F3);
  ASSERT_TRUE(WaitUntil([&] { return !Visible(windows[0]); }));
  const std::string journal = ReadFileBytes(DataFile(kJournal));

  auto second = std::make_unique<Program>(Exe(), std::vector<std::string>{}, folder_);
  HWND box = WaitMessageBox(second->Pid());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), "程序已经运行");
  ASSERT_TRUE(AnswerOk(box));
  box = WaitMessageBox(second->Pid());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), kBuiltInHeldElsewhere);
  ASSERT_TRUE(AnswerOk(box));
  HWND second_main = second->WaitMainWindow(kTitle, kStartMs);
  ASSERT_NE(second_main, nullptr);
  CloseWithButton(*second, second_main);

  EXPECT_FALSE(Visible(windows[0]));
  EXPECT_EQ(ReadFileBytes(DataFile(kJournal)), journal);
  CloseWithButton(*program_, main_);
  EXPECT_TRUE(Visible(windows[0]));
  EXPECT_FALSE(FileExists(DataFile(kJournal)));
}

// A program that does not answer keeps none of the others from hiding, nor this one from
// answering: its window is hidden without waiting for it.
TEST_F(HidingScenario, HideAllGoesOnPastAHungProgramAndTheProgramKeepsAnswering) {
  const auto hung = MakeWindows({"TavikHung|不响应的程序"}, true);
  const auto windows = MakeWindows({"TavikPlain|一号", "TavikPlain|二号", "TavikOther|三号"});
  const auto answers = [&] {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 100, &ignored) != 0;
  };
  ASSERT_TRUE(WaitUntil([&] {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(hung[0], WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 100, &ignored) == 0;
  })) << "the helper still answers";

  // A hide or a show that waited for the hung program would never answer again; one that writes
  // its journal to a slow disk answers once it is written.
  Press(VK_F1);
  EXPECT_TRUE(WaitUntil([&] { return NoneVisible(windows); }));
  EXPECT_TRUE(WaitUntil(answers));
  EXPECT_EQ(Slots(hung[0]), 1);

  Press(VK_F1);
  EXPECT_TRUE(WaitUntil([&] { return AllVisible(windows); }));
  EXPECT_TRUE(WaitUntil(answers));
}

}  // namespace
}  // namespace scenario
