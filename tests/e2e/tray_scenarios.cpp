// The notification area: minimising into it, the tray icon and its menu, ending from there, the
// column sort that the saved lists keep, and the options page's links and help button.
#include "scenario.h"

namespace scenario {
namespace {

const std::vector<std::string> kTrayMenu = {"收藏夹(&F)", "显示(&S)", "失效(&N)", "已隐藏的窗口",
                                            "退出(&E)"};

// The combinations of the built-in entries.
constexpr std::pair<UINT, UINT> kBuiltInKeys[] = {{MOD_CONTROL, VK_F1}, {MOD_CONTROL, VK_F2},
                                                  {MOD_CONTROL, VK_F3}, {MOD_CONTROL, VK_F4},
                                                  {MOD_CONTROL, 'N'},   {MOD_CONTROL, VK_F5}};

int FreeBuiltInKeys() {
  int free = 0;
  for (const auto& [modifiers, key] : kBuiltInKeys) free += CombinationFree(modifiers, key);
  return free;
}

// The help file's viewer shows a window with the help's title.
bool HelpViewerOpen() {
  return FindWindowW(nullptr, Widen("Tavik快键工具箱 帮助").c_str()) != nullptr;
}

std::string Shots() {
  const char* shots = std::getenv("TAVIK_SCREENSHOTS");
  return shots != nullptr ? ToWindowsPath(shots) : std::string();
}

class TrayScenario : public Scenario {
 protected:
  void TearDown() override {
    if (program_ && !program_->Exited()) {
      // Out of the notification area first, so that the "关闭" button can be clicked.
      if (HWND menu = WaitPopupMenu(program_->Pid(), 0)) PopupMenuKey(menu, VK_ESCAPE);
      TrayClick(main_, WM_LBUTTONUP);
      WaitUntil([&] { return Visible(main_); });
      CloseWithButton(*program_, main_);
    }
  }

  void StartShown() {
    main_ = Start(program_);
    ASSERT_NE(main_, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Visible(main_); }));
  }

  // In the notification area: the icon, no window and so no taskbar button.
  bool InTray() { return TrayIconPresent(main_) && !Visible(main_); }
  // On screen at its normal size, the icon gone.
  bool Shown() { return Visible(main_) && !IsIconic(main_) && !TrayIconPresent(main_); }

  // The system menu's Minimize, as the minimise box gives it.
  void Minimise() {
    PostMessageW(main_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return InTray(); }));
    ASSERT_TRUE(ForegroundLeft(program_->Pid()));
  }

  // A right click on the icon with the pointer at `at`: the tray menu opens there.
  HWND OpenTrayMenu(POINT at = {640, 500}) {
    SetCursorPos(at.x, at.y);
    TrayClick(main_, WM_RBUTTONUP);
    HWND menu = WaitPopupMenu(program_->Pid());
    EXPECT_NE(menu, nullptr) << "the tray menu did not open";
    return menu;
  }

  // Picks an item of the open menu by its underlined letter (VK_ESCAPE: closes the menu).
  void Choose(WORD key) {
    HWND menu = WaitPopupMenu(program_->Pid());
    ASSERT_NE(menu, nullptr) << "no menu open";
    PopupMenuKey(menu, key);
    ASSERT_TRUE(WaitUntil([&] { return !PopupMenuOpen(program_->Pid()); }))
        << "the menu stayed open after key " << key;
  }

  std::unique_ptr<Program> program_;
  HWND main_ = nullptr;
};

TEST_F(TrayScenario, MinimiseGoesIntoTheNotificationAreaAndTheIconBringsTheWindowBack) {
  StartShown();
  HWND clock = FindTopWindow(program_->Pid(), "TClockForm");
  ASSERT_NE(clock, nullptr);
  const struct {
    const char* way;
    std::function<void()> minimise;
  } ways[] = {
      {"the system menu's Minimize", [&] { PostMessageW(main_, WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
      {"a minimise from outside, as the taskbar button does",
       [&] { ShowWindow(main_, SW_MINIMIZE); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    RECT before{};
    GetWindowRect(main_, &before);
    way.minimise();
    ASSERT_TRUE(WaitUntil([&] { return InTray(); }));
    EXPECT_TRUE(IsIconic(main_));
    // The clock stays on screen, on top ("显示时钟" is ticked).
    EXPECT_TRUE(Visible(clock));

    // Moves, presses and a double click over the icon change nothing.
    for (UINT mouse : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONDBLCLK}) {
      TraySend(main_, mouse);
      EXPECT_TRUE(InTray()) << mouse;
    }
    EXPECT_FALSE(PopupMenuOpen(program_->Pid()));

    TrayClick(main_, WM_LBUTTONUP);
    ASSERT_TRUE(WaitUntil([&] { return Shown(); }));
    RECT after{};
    GetWindowRect(main_, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);

    // A release over an icon that is gone, while the window is shown, leaves things as they are.
    TraySend(main_, WM_LBUTTONUP);
    EXPECT_TRUE(Shown());
  }
}

TEST_F(TrayScenario, TrayMenuHasItsItemsAndEachWorksByItsLetter) {
  StartShown();
  HWND list = Control(main_, IDC_LISTVIEW1);
  HWND tab = Control(main_, IDC_PAGECONTROL);
  ASSERT_TRUE(ClickTab(tab, 3));
  Minimise();

  HWND menu = OpenTrayMenu({640, 500});
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(PopupMenuItems(menu), kTrayMenu);
  // At the pointer: its top left corner where the pointer was put (Wine's pointer, moved from
  // another process, now and then lands a few pixels off).
  RECT place{};
  GetWindowRect(menu, &place);
  POINT pointer{};
  GetCursorPos(&pointer);
  EXPECT_NEAR(place.left, 640, 16) << "pointer at " << pointer.x << "," << pointer.y;
  EXPECT_NEAR(place.top, 500, 16) << "pointer at " << pointer.x << "," << pointer.y;
  if (!Shots().empty()) {
    EXPECT_TRUE(SaveWindowBmp(menu, Widen(Shots() + "\\tray-menu.bmp")));
  }
  // Esc closes it and nothing happens.
  Choose(VK_ESCAPE);
  EXPECT_TRUE(InTray());
  EXPECT_EQ(FreeBuiltInKeys(), 0);

  // "失效(&N)": every hotkey let go; the item then reads "生效(&Y)" and takes them back.
  ASSERT_NE(OpenTrayMenu(), nullptr);
  Choose('N');
  EXPECT_TRUE(WaitUntil([] { return FreeBuiltInKeys() == 6; }));
  EXPECT_TRUE(InTray());
  menu = OpenTrayMenu();
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> disabled = kTrayMenu;
  disabled[2] = "生效(&Y)";
  EXPECT_EQ(PopupMenuItems(menu), disabled);
  Choose('Y');
  // The check boxes first: a probe of a combination while the program registers it again would
  // take it away from the program.
  EXPECT_TRUE(WaitUntil([&] {
    for (int row = 0; row < 6; ++row) {
      if (!ListChecked(list, row)) return false;
    }
    return true;
  }));
  EXPECT_EQ(FreeBuiltInKeys(), 0);
  EXPECT_EQ(PopupMenuItems(OpenTrayMenu()), kTrayMenu);
  Choose(VK_ESCAPE);

  // "收藏夹(&F)": back on the favourites page from the page it was on; "显示(&S)": back on the
  // page it was on.
  ASSERT_NE(OpenTrayMenu(), nullptr);
  Choose('F');
  ASSERT_TRUE(WaitUntil([&] { return Shown(); }));
  EXPECT_EQ(CurrentTab(tab), 1);
  EXPECT_TRUE(Visible(Control(main_, IDC_LISTVIEW2)));
  EXPECT_FALSE(Visible(Control(main_, IDC_LISTVIEW3)));
  ASSERT_TRUE(ClickTab(tab, 3));
  Minimise();
  ASSERT_NE(OpenTrayMenu(), nullptr);
  Choose('S');
  ASSERT_TRUE(WaitUntil([&] { return Shown(); }));
  EXPECT_EQ(CurrentTab(tab), 3);
}

TEST_F(TrayScenario, ExitFromTheTrayMenuSavesTheSortedList) {
  CreateDirectoryW(Widen(Data()).c_str(), nullptr);
  WriteFile(DataFile("HotKey.txt"),
            Lines({"Ctrl+Alt+1", "记事本", "Ctrl+Alt+2", "c:\\b.txt", "Ctrl+Alt+3", "本程序快捷键",
                   "Ctrl+Alt+4", "C:\\a.txt", "Ctrl+Alt+5", "C:\\A"}));
  StartShown();
  HWND list = Control(main_, IDC_LISTVIEW1);
  ASSERT_EQ(ListCount(list), 5);

  // A click on "路径": case-blind for Latin letters, a prefix first, Chinese by its GBK codes
  // (本 B1BE before 记 BCC7).
  ASSERT_EQ(ColumnText(list, 1), "路径");
  ClickColumn(list, 1);
  const Rows sorted = {{"Ctrl+Alt+5", "C:\\A"},
                       {"Ctrl+Alt+4", "C:\\a.txt"},
                       {"Ctrl+Alt+2", "c:\\b.txt"},
                       {"Ctrl+Alt+3", "本程序快捷键"},
                       {"Ctrl+Alt+1", "记事本"}};
  ASSERT_TRUE(WaitUntil([&] { return ListRows(list, 2) == sorted; }));
  EXPECT_FALSE(CombinationFree(MOD_CONTROL | MOD_ALT, '1'));

  Minimise();
  ASSERT_NE(OpenTrayMenu(), nullptr);
  Choose('E');
  ASSERT_EQ(program_->WaitExit(kExitMs), std::optional<DWORD>(0));

  std::vector<std::string> lines;
  for (const auto& row : sorted) lines.insert(lines.end(), row.begin(), row.end());
  EXPECT_EQ(ReadFileBytes(DataFile("HotKey.txt")), Lines(lines));
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), AutorunCommand());
  EXPECT_TRUE(CombinationFree(MOD_CONTROL | MOD_ALT, '1'));
  EXPECT_FALSE(AtomExists("TavikHotKey"));
  EXPECT_FALSE(IsWindow(main_));
}

TEST_F(TrayScenario, TaskbarCreatedBringsTheIconBackWhileInTheNotificationArea) {
  StartShown();
  const UINT taskbar_created = RegisterWindowMessageW(L"TaskbarCreated");
  // Shown: no icon to bring back (sent, so that it has been handled when the check comes).
  DWORD_PTR ignored = 0;
  ASSERT_TRUE(SendMessageTimeoutW(main_, taskbar_created, 0, 0, SMTO_NORMAL, 5000, &ignored));
  EXPECT_TRUE(Shown());

  Minimise();
  // The shell starts anew with an empty notification area: the program's icon is lost.
  NOTIFYICONDATAW icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = main_;
  icon.uID = 1;
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &icon));
  ASSERT_FALSE(TrayIconPresent(main_));
  PostMessageW(HWND_BROADCAST, taskbar_created, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return TrayIconPresent(main_); }));
  EXPECT_FALSE(Visible(main_));

  // The icon that came back works as before.
  TrayClick(main_, WM_LBUTTONUP);
  EXPECT_TRUE(WaitUntil([&] { return Shown(); }));
}

// The icon from the keyboard: Enter or Space on it brings the window back, the menu key opens the
// menu at the icon, and a menu closed with Esc leaves the program where it was.
TEST_F(TrayScenario, TheIconAnswersTheKeyboard) {
  StartShown();
  Minimise();
  TrayKey(main_, NIN_KEYSELECT, {0, 0});
  ASSERT_TRUE(WaitUntil([&] { return Shown(); }));

  Minimise();
  SetCursorPos(100, 600);
  TrayKey(main_, WM_CONTEXTMENU, {700, 300});
  HWND menu = WaitPopupMenu(program_->Pid());
  ASSERT_NE(menu, nullptr);
  RECT place{};
  GetWindowRect(menu, &place);
  EXPECT_NEAR(place.left, 700, 16);  // at the icon, not at the pointer
  EXPECT_EQ(PopupMenuItems(menu), kTrayMenu);
  Choose(VK_ESCAPE);
  EXPECT_TRUE(InTray());
}

// Wine's own tray: a right click on the program's icon there reaches the program in the form it
// asked for (NOTIFYICON_VERSION_4), so the menu opens where the click was, not at the pointer.
TEST_F(TrayScenario, ARightClickInWinesTrayOpensTheMenuAtTheIcon) {
  StartShown();
  Minimise();
  HWND icon = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (icon = WineTrayIconWindow()) != nullptr; }));
  SetCursorPos(100, 600);
  RECT box{};
  GetWindowRect(icon, &box);
  const LPARAM middle = MAKELPARAM((box.right - box.left) / 2, (box.bottom - box.top) / 2);
  PostMessageW(icon, WM_RBUTTONDOWN, MK_RBUTTON, middle);
  PostMessageW(icon, WM_RBUTTONUP, 0, middle);
  HWND menu = WaitPopupMenu(program_->Pid());
  ASSERT_NE(menu, nullptr);
  RECT place{};
  GetWindowRect(menu, &place);
  EXPECT_NEAR(place.left, (box.left + box.right) / 2, 16);
  EXPECT_EQ(PopupMenuItems(menu), kTrayMenu);
  Choose(VK_ESCAPE);
  // A left click on it brings the window back.
  PostMessageW(icon, WM_LBUTTONDOWN, MK_LBUTTON, middle);
  PostMessageW(icon, WM_LBUTTONUP, 0, middle);
  EXPECT_TRUE(WaitUntil([&] { return Shown(); }));
}

// The shell's "open" of web and mail addresses, taken over by a command that writes down what it
// was given. Wine's classes root does not take a user's own classes into account: the machine's
// command is replaced for the test and put back after it.
class OptionsPageScenario : public TrayScenario {
 protected:
  static constexpr const char* kCommands[] = {"https\\shell\\open\\command",
                                              "mailto\\shell\\open\\command"};
  void SetUp() override {
    TrayScenario::SetUp();
    opened_ = folder_ + "\\opened.txt";
    for (const char* command : kCommands) {
      saved_.push_back(RegReadString(HKEY_CLASSES_ROOT, command, ""));
      RegWriteString(HKEY_CLASSES_ROOT, command, "", "cmd.exe /c echo %1>>\"" + opened_ + "\"");
    }
  }
  void TearDown() override {
    TrayScenario::TearDown();
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        RegWriteString(HKEY_CLASSES_ROOT, kCommands[i], "", *saved_[i]);
      } else {
        RegDeleteValueIfAny(HKEY_CLASSES_ROOT, kCommands[i], "");
      }
    }
  }
  // The lines that the shell's commands wrote so far.
  std::vector<std::string> Opened() const {
    std::vector<std::string> lines;
    if (!FileExists(opened_)) return lines;
    std::string text = ReadFileBytes(opened_);
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
      end = std::min(text.find('\n', start), text.size());
      std::string line = text.substr(start, end - start);
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      if (!line.empty()) lines.push_back(line);
    }
    return lines;
  }
  static void ClickLabel(HWND label) {
    PostMessageW(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageW(label, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  }

  std::string opened_;
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(OptionsPageScenario, LinksOpenTheHomepageAndANewMail) {
  StartShown();
  ASSERT_TRUE(ClickTab(Control(main_, IDC_PAGECONTROL), 4));
  HWND homepage = Control(main_, IDC_HOMEPAGELABEL);
  HWND email = Control(main_, IDC_EMAILLABEL);
  const std::string address = Text(homepage);
  const std::string mail = Text(email);
  EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
  EXPECT_NE(mail.find('@'), std::string::npos) << mail;
  if (!Shots().empty()) {
    RedrawWindow(main_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(SaveWindowBmp(main_, Widen(Shots() + "\\options.bmp")));
  }

  ClickLabel(homepage);
  ASSERT_TRUE(WaitUntil([&] { return Opened().size() == 1; }, 10000));
  ClickLabel(email);
  ASSERT_TRUE(WaitUntil([&] { return Opened().size() == 2; }, 10000));
  EXPECT_EQ(Opened(), (std::vector<std::string>{address, "mailto:" + mail}));
}

TEST_F(OptionsPageScenario, HelpSaysWhenHelpChmIsMissingAndOpensItWhenItIsThere) {
  StartShown();
  ASSERT_TRUE(ClickTab(Control(main_, IDC_PAGECONTROL), 4));
  HWND help = Control(main_, IDC_BITBTN2);
  EXPECT_EQ(Text(help), "帮助");

  Click(help);
  HWND box = WaitMessageBox(program_->Pid());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), "未找到帮助文件，请到方页查找");
  EXPECT_EQ(WindowTitle(box), kTitle);
  ASSERT_TRUE(AnswerOk(box));
  EXPECT_FALSE(HelpViewerOpen());

  ASSERT_TRUE(CopyFileW(Widen(ToWindowsPath(TAVIK_HELP)).c_str(),
                        Widen(folder_ + "\\Help.chm").c_str(), FALSE));
  Click(help);
  EXPECT_TRUE(WaitUntil([] { return HelpViewerOpen(); }, 10000));
  EXPECT_EQ(WaitMessageBox(program_->Pid(), 500), nullptr);
}

}  // namespace
}  // namespace scenario
