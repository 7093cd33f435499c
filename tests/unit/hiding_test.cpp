#include "hiding/window_hider.h"

#include <gtest/gtest.h>

#include "app/hotkey_form.h"
#include "base/list_file.h"
#include "fake_ports.h"
#include "hiding/hidden_journal.h"
#include "hiding_scene.h"

namespace tavik {
namespace {

using testing::FakeDesktop;
using testing::FakePresence;
using testing::HandlesOf;
using testing::ReadBytes;
using testing::Scene;
using testing::TempDir;
using testing::WriteBytes;
using Handles = testing::Handles;

class HidingTest : public ::testing::Test, public Scene {};

TEST(Hiding, HideAllAsTheOptionsSayAndTheRestoreBringsEverythingBack) {
  struct Case {
    bool tray_hide, app_hide, prog, shell_tray;
    const char* hidden;  // letters of the windows hidden, in the order of their slots
  };
  const Case cases[] = {
      {false, true, false, false, "ebc"},  // the defaults
      {true, false, false, false, "ebcn"}, {false, false, true, false, "ebcp"},
      {false, false, false, true, "ebct"}, {true, true, true, true, "ebctpn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hidden);
    Scene s;
    s.options.TrayHideCheckBox = c.tray_hide;
    s.options.AppHideCheckBox = c.app_hide;
    s.options.ProgCheckBox = c.prog;
    s.options.ShellTrayCheckBox = c.shell_tray;
    s.OpenDesktop();
    const std::map<char, WindowHandle> by_letter = {{'e', s.editor},      {'b', s.browser},
                                                    {'c', s.clock},       {'t', s.taskbar},
                                                    {'n', s.notify_area}, {'p', s.progman}};
    Handles expected;
    for (const char* l = c.hidden; *l != '\0'; ++l) expected.push_back(by_letter.at(*l));

    s.hider.HideWindows(0);
    EXPECT_EQ(HandlesOf(s.hider.HiddenWindows()), expected);
    EXPECT_EQ(s.hider.LastForeground(), s.editor);
    for (WindowHandle h : expected) EXPECT_FALSE(s.desktop.IsVisible(h)) << h;
    EXPECT_TRUE(s.desktop.IsVisible(s.main));
    EXPECT_EQ(s.desktop.IsVisible(s.taskbar), !c.shell_tray);
    EXPECT_EQ(s.desktop.IsVisible(s.progman), !c.prog);
    EXPECT_EQ(s.presence.minimised, c.app_hide ? 1 : 0);

    s.desktop.shows.clear();
    s.hider.RestoreWindows();
    EXPECT_EQ(s.desktop.shows, Handles(expected.rbegin(), expected.rend()));  // bottom first
    EXPECT_EQ(s.hider.HiddenCount(), 0u);
    EXPECT_EQ(s.Visible(s.AllWindows()),
              (Handles{s.editor, s.browser, s.main, s.clock, s.taskbar, s.notify_area, s.progman}));
    EXPECT_EQ(s.presence.back, c.app_hide ? 1 : 0);
    EXPECT_EQ(s.desktop.Foreground(), s.editor);
    EXPECT_EQ(s.desktop.failed_calls, 0);
  }
}

TEST_F(HidingTest, OptionsAreReadAtTheMomentOfEachHideAndRestore) {
  OpenDesktop();
  hider.HideWindows(0);
  EXPECT_EQ(presence.minimised, 1);
  options.AppHideCheckBox = false;
  hider.RestoreWindows();
  EXPECT_EQ(presence.back, 0);

  options.ShellTrayCheckBox = true;
  hider.HideWindows(0);
  EXPECT_FALSE(desktop.IsVisible(taskbar));
  EXPECT_EQ(presence.minimised, 1);
}

TEST_F(HidingTest, HideActiveTakesTheWindowInFrontAndTheRestoreBringsItToTheFront) {
  OpenDesktop();
  for (WindowHandle front : {editor, clock}) {
    SCOPED_TRACE(front);
    presence = FakePresence();
    desktop.Activate(front);
    hider.HideWindows(1);
    EXPECT_EQ(HandlesOf(hider.HiddenWindows()), Handles{front});
    EXPECT_FALSE(desktop.IsVisible(front));
    EXPECT_EQ(presence.minimised, 0);

    hider.RestoreWindows();
    EXPECT_TRUE(desktop.IsVisible(front));
    EXPECT_EQ(desktop.Foreground(), front);
    EXPECT_EQ(presence.back, 1);  // every restore, as the option is on
    EXPECT_EQ(presence.main_hidden + presence.main_back, 0);
  }
}

// The main window is hidden and shown by the program's presentation, not behind its back: its
// taskbar button and tray icon must follow.
TEST_F(HidingTest, TheMainWindowGoesAndComesBackThroughTheProgramsPresence) {
  OpenDesktop();
  hider.ListBox1.push_back("Tavik");
  for (const int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    presence = FakePresence();
    desktop.hides.clear();
    desktop.shows.clear();
    desktop.Activate(main);
    hider.HideWindows(mode);
    EXPECT_EQ(HandlesOf(hider.HiddenWindows()), Handles{main});
    EXPECT_EQ(presence.main_hidden, 1);
    EXPECT_TRUE(desktop.hides.empty());

    hider.RestoreWindows();
    EXPECT_EQ(presence.main_back, 1);
    EXPECT_TRUE(desktop.shows.empty());
    // The presence is back before the restore gives the program its icon: a program on screen
    // gets none.
    EXPECT_EQ(presence.back, 1);
  }
  // At the program's end the hidden windows come back, the main window is left to its end.
  desktop.Activate(main);
  hider.HideWindows(1);
  hider.ShowAllHidden();
  EXPECT_EQ(presence.main_back, 1);
  EXPECT_EQ(hider.HiddenCount(), 0u);
}

TEST_F(HidingTest, HideActiveWithNothingInFrontHidesAndRecordsNothing) {
  TempDir dir;
  const std::filesystem::path journal = dir.path() / "HiddenWindows.txt";
  KeepJournal(journal);
  OpenDesktop();
  desktop.Activate(0);
  hider.HideWindows(1);
  EXPECT_EQ(hider.HiddenCount(), 0u);
  EXPECT_TRUE(desktop.hides.empty());
  EXPECT_EQ(hider.LastForeground(), 0u);
  EXPECT_FALSE(std::filesystem::exists(journal));

  hider.RestoreWindows();  // the next press
  EXPECT_EQ(desktop.failed_calls, 0);
  EXPECT_EQ(presence.back, 1);
}

TEST(Hiding, TitlesAndClassesContainAnEntryCaseSensitively) {
  struct Case {
    int mode;
    std::string class_name, title;
    bool visible;
    std::size_t slots;
  };
  const Case cases[] = {
      {2, "CabinetWClass", "C:\\Windows\\System32", true, 1},
      {2, "CabinetWClass", "explorer", true, 1},
      {2, "CabinetWClass", "Explorer", true, 0},
      {2, "CabinetWClass", "explorer - D:\\照片", true, 2},
      {2, "CabinetWClass", "", true, 0},
      {2, "CabinetWClass", "C:\\", false, 0},
      {2, "explorer", "Notes", true, 0},  // the class does not count for titles
      {2, "Edit", std::string(252, 'x') + ":\\", true, 1},
      {2, "Edit", std::string(253, 'x') + ":\\", true, 0},  // past the 254 characters read
      {3, "IEFrame", "", true, 1},
      {3, "MyIEFrameHost", "", true, 1},
      {3, "ieframe", "", true, 0},
      {3, "Edit", "IEFrame", true, 0},  // the title does not count for classes
      {3, "IEFrame", "", false, 0},
      {3, std::string(136, 'x') + "IEFrame", "", true, 1},
      {3, std::string(137, 'x') + "IEFrame", "", true, 0},  // past the 143 characters read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.class_name.substr(0, 20) + " / " + c.title.substr(0, 20));
    Scene s;
    const WindowHandle window = s.desktop.Open(c.class_name, c.title, c.visible);

    s.hider.HideWindows(c.mode);
    EXPECT_EQ(s.hider.HiddenCount(), c.slots);
    EXPECT_EQ(s.desktop.IsVisible(window), c.visible && c.slots == 0);
    s.hider.RestoreWindows();
    EXPECT_EQ(s.desktop.shows, Handles(c.slots > 0 ? 1 : 0, window));  // two slots: shown once
    EXPECT_EQ(s.desktop.IsVisible(window), c.visible);
  }
}

TEST_F(HidingTest, AnEmptyTitleListHidesNothingButTheNextPressRestores) {
  OpenDesktop();
  hider.ListBox1.clear();
  hider.HideWindows(2);
  EXPECT_EQ(hider.HiddenCount(), 0u);
  EXPECT_EQ(hider.LastForeground(), editor);
  desktop.Activate(browser);
  hider.RestoreWindows();
  EXPECT_EQ(presence.back, 1);  // with the main window open, too
  EXPECT_EQ(desktop.Foreground(), editor);
}

// The four actions share one table, and whether a press hides or restores follows from it: a
// restore through one action shows what the others hid too and leaves no action about to
// restore an empty table.
TEST_F(HidingTest, TheFourTogglesShareOneTableAndFollowIt) {
  OpenDesktop();
  ReportList list{2};
  testing::FakeShell shell;
  testing::FakeFolders folders;
  testing::FakeWindow window;
  HotkeyDispatch dispatch{list, shell, folders, window, hider};

  dispatch.RunTarget("隐藏所有窗口");
  EXPECT_EQ(Visible({editor, browser, clock}), Handles{});
  const WindowHandle calc = desktop.Open("CalcFrame", "计算器");
  desktop.Activate(calc);
  dispatch.RunTarget("隐藏活动窗口");
  EXPECT_EQ(hider.HiddenCount(), 4u);
  EXPECT_TRUE(dispatch.AllHidden() && dispatch.ActiveHidden());
  EXPECT_FALSE(dispatch.TitleHidden() || dispatch.ClassHidden());

  dispatch.RunTarget("隐藏活动窗口");  // everything of both hides comes back
  EXPECT_EQ(Visible({editor, browser, clock, calc}), (Handles{editor, browser, clock, calc}));
  EXPECT_EQ(hider.HiddenCount(), 0u);
  EXPECT_EQ(desktop.Foreground(), calc);
  EXPECT_FALSE(dispatch.AllHidden() || dispatch.ActiveHidden());

  dispatch.RunTarget("隐藏所有窗口");  // hides at once: there was nothing to restore
  EXPECT_TRUE(dispatch.AllHidden());
  EXPECT_EQ(Visible({editor, browser, clock, calc}), Handles{});
  EXPECT_EQ(presence.back, 1);

  // Hide all that finds nothing but the program itself still holds the program hidden: the
  // next press brings its icon back.
  dispatch.RunTarget("隐藏所有窗口");
  EXPECT_EQ(presence.back, 2);
  for (WindowHandle w : {editor, browser, calc, clock}) desktop.Close(w);
  dispatch.RunTarget("隐藏所有窗口");
  EXPECT_TRUE(presence.hidden);
  EXPECT_TRUE(dispatch.AllHidden());
  dispatch.RunTarget("隐藏所有窗口");
  EXPECT_FALSE(presence.hidden);
  EXPECT_FALSE(dispatch.AllHidden());
}

TEST_F(HidingTest, TheTableGrowsBeyondAHundredAndOneWindows) {
  Handles windows;
  for (int i = 0; i < 250; ++i) windows.push_back(desktop.Open("App" + std::to_string(i)));
  hider.HideWindows(0);
  EXPECT_EQ(HandlesOf(hider.HiddenWindows()), windows);
  EXPECT_EQ(Visible(windows), Handles{});
  hider.RestoreWindows();
  EXPECT_EQ(desktop.shows, Handles(windows.rbegin(), windows.rend()));
  EXPECT_EQ(Visible(windows), windows);
}

TEST_F(HidingTest, AWindowThatClosedWhileHiddenIsPassedOver) {
  OpenDesktop();
  hider.HideWindows(0);
  desktop.Close(browser);
  desktop.Close(editor);  // the one that was in front
  hider.RestoreWindows();
  EXPECT_EQ(Visible({clock}), Handles{clock});
  EXPECT_EQ(hider.HiddenCount(), 0u);
  EXPECT_FALSE(desktop.IsWindow(browser));
}

TEST_F(HidingTest, TheJournalListsEveryWindowBeforeItIsHiddenUntilTheRestore) {
  TempDir dir;
  const std::filesystem::path journal = dir.path() / "HiddenWindows.txt";
  KeepJournal(journal);  // none there: nothing happens
  OpenDesktop();
  EXPECT_FALSE(std::filesystem::exists(journal));
  EXPECT_TRUE(desktop.shows.empty());

  hider.HideWindows(3);
  EXPECT_EQ(JournalHandles(journal), Handles{browser});
  desktop.Activate(editor);
  hider.HideWindows(1);
  hider.HideWindows(0);
  EXPECT_EQ(JournalHandles(journal), (Handles{browser, editor, clock}));
  EXPECT_EQ(ParseHiddenJournal(ReadBytes(journal))->boot, boot);
  EXPECT_FALSE(std::filesystem::exists(journal.string() + ".new"));
  EXPECT_EQ(desktop.hides.size(), 3u);
  EXPECT_EQ(desktop.hidden_unjournaled, 0);

  hider.RestoreWindows();
  EXPECT_FALSE(std::filesystem::exists(journal));

  hider.HideWindows(0);
  EXPECT_TRUE(std::filesystem::exists(journal));
  hider.ShowAllHidden();  // the program's end: the windows come back, the journal goes
  EXPECT_FALSE(std::filesystem::exists(journal));
  EXPECT_EQ(Visible({editor, browser, clock}), (Handles{editor, browser, clock}));
  EXPECT_EQ(presence.back, 1);  // only the restore's
  EXPECT_EQ(desktop.hidden_unjournaled, 0);
}

TEST_F(HidingTest, AJournalThatCantBeWrittenKeepsNoWindowFromHidingOrShowing) {
  TempDir dir;
  hider.RecoverHiddenWindows(files, PathToUtf8(dir.path() / "gone" / "HiddenWindows.txt"), boot);
  OpenDesktop();
  hider.HideWindows(0);
  EXPECT_EQ(Visible({editor, browser, clock}), Handles{});
  hider.RestoreWindows();
  EXPECT_EQ(Visible({editor, browser, clock}), (Handles{editor, browser, clock}));
}

TEST_F(HidingTest, AFailedJournalWriteLeavesTheOldJournalWhole) {
  TempDir dir;
  const std::filesystem::path journal = dir.path() / "HiddenWindows.txt";
  KeepJournal(journal);
  OpenDesktop();
  hider.HideWindows(3);
  std::filesystem::create_directory(journal.string() + ".new");  // the temporary can't be made
  desktop.journal_lists = nullptr;
  hider.HideWindows(1);
  EXPECT_EQ(JournalHandles(journal), Handles{browser});
}

TEST_F(HidingTest, AStartShowsWhatAJournalOfThisBootLeftHiddenWhereItIsStillTheSameWindow) {
  TempDir dir;
  const std::filesystem::path journal = dir.path() / "HiddenWindows.txt";
  OpenDesktop();
  const WindowHandle left_hidden = desktop.Open("Notepad", "notes.txt - 记事本", false);
  const WindowHandle reused = 0x7777;  // now a hidden window of another program
  desktop.OpenWithHandle(reused, "OtherHelper", false);
  const WindowHandle same_class = 0x8888;  // a window of the same class, of another process
  desktop.OpenWithHandle(same_class, "Notepad", false, "200@5");
  desktop.Activate(0);
  desktop.Hide(main);
  const std::string left = FormatHiddenJournal({boot,
                                                {{left_hidden, "100@1", "Notepad"},
                                                 {0x9999, "100@1", "Notepad"},  // closed since
                                                 {reused, "100@1", "Notepad"},
                                                 {same_class, "100@1", "Notepad"},
                                                 {main, "100@1", "TTavikHotKeyForm"}}}) +
                           "garbage\r\n";

  // A journal of another logon or another start of Windows is deleted unread.
  const BootStamp others[] = {{"0:4321", boot.started}, {boot.logon, boot.started + 3600}};
  for (const BootStamp& other : others) {
    WriteBytes(journal, left);
    WindowHider another{desktop, dialogs, presence, options};
    another.RecoverHiddenWindows(files, PathToUtf8(journal), other);
    EXPECT_TRUE(desktop.shows.empty());
    EXPECT_FALSE(std::filesystem::exists(journal));
  }
  // So is a journal of no known format.
  WriteBytes(journal, std::to_string(left_hidden) + "\tNotepad\r\n");
  hider.RecoverHiddenWindows(files, PathToUtf8(journal), boot);
  EXPECT_TRUE(desktop.shows.empty());
  EXPECT_FALSE(std::filesystem::exists(journal));

  // The clock set by a minute since: the same boot.
  WriteBytes(journal, left);
  hider.RecoverHiddenWindows(files, PathToUtf8(journal), {boot.logon, boot.started - 60});
  EXPECT_EQ(desktop.shows, Handles{left_hidden});
  EXPECT_TRUE(desktop.IsVisible(left_hidden));
  EXPECT_FALSE(desktop.IsVisible(reused));
  EXPECT_FALSE(desktop.IsVisible(same_class));
  EXPECT_FALSE(std::filesystem::exists(journal));
  EXPECT_EQ(hider.HiddenCount(), 0u);
}

TEST(HiddenJournal, FormatAndParse) {
  const HiddenJournal journal{{"0:999", 1797000000},
                              {{0x10010, "100@7", "Notepad"},
                               {0xFFFFFFFF00000001u, "8", "Class With Spaces"},
                               {7, "", "窗口类"}}};
  EXPECT_EQ(FormatHiddenJournal(journal),
            "TavikHotkey hidden windows 2\r\nboot\t0:999\t1797000000\r\n"
            "65552\t100@7\tNotepad\r\n18446744069414584321\t8\tClass With Spaces\r\n"
            "7\t\t窗口类\r\n");
  const std::optional<HiddenJournal> parsed = ParseHiddenJournal(FormatHiddenJournal(journal));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->boot, journal.boot);
  EXPECT_EQ(parsed->windows, journal.windows);
  // Lines that name no window are passed over; a last line without its end counts.
  const std::optional<HiddenJournal> odd = ParseHiddenJournal(
      "TavikHotkey hidden windows 2\nboot\tx\t-5\nabc\to\tX\r\n\to\tX\r\n12\r\n0\to\tX\r\n"
      "12x\to\tY\r\n-5\to\tZ\r\n\r\n8\tp\tTab\tIn\r\n9\tp\tLast");
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->boot, (BootStamp{"x", -5}));
  EXPECT_EQ(odd->windows, (std::vector<HiddenWindow>{{8, "p", "Tab\tIn"}, {9, "p", "Last"}}));
  // Without its first two lines a text is no journal.
  for (const char* text : {"", "65552\tNotepad\r\n", "TavikHotkey hidden windows 2\r\n",
                           "TavikHotkey hidden windows 2\r\nboot\tx\r\n",
                           "TavikHotkey hidden windows 1\r\nboot\tx\t5\r\n"}) {
    EXPECT_FALSE(ParseHiddenJournal(text)) << text;
  }
}

// The start time moves with the clock: two minutes either way are still the same boot.
TEST(HiddenJournal, TheSameBootWithinTwoMinutesOfItsStart) {
  const BootStamp boot{"0:999", 1797000000};
  const struct {
    BootStamp other;
    bool same;
  } cases[] = {
      {{"0:999", boot.started + 120}, true},  {{"0:999", boot.started - 120}, true},
      {{"0:999", boot.started + 121}, false}, {{"0:999", boot.started - 121}, false},
      {{"0:998", boot.started}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameBoot(boot, c.other), c.same) << c.other.logon << " " << c.other.started;
    EXPECT_EQ(SameBoot(c.other, boot), c.same) << c.other.logon << " " << c.other.started;
  }
}

TEST(HidingForm, StartReplaysTheJournalAndTheEndShowsEveryHiddenWindow) {
  TempDir dir;
  const std::string exe = PathToUtf8(dir.path() / "TavikHotkey.exe");
  const std::filesystem::path journal = dir.path() / "data" / kHiddenJournalName;
  testing::FakePorts fake;
  FakeDesktop& desktop = fake.desktop;
  const WindowHandle stranded = desktop.Open("Notepad", "", false);
  const WindowHandle editor = desktop.Open("Notepad", "C:\\a.txt - 记事本");
  std::filesystem::create_directories(journal.parent_path());
  WriteBytes(journal, FormatHiddenJournal({fake.session.boot, {{stranded, "100@1", "Notepad"}}}));

  TTavikHotKeyForm form(fake.ports());
  form.FormCreate(exe, {});
  EXPECT_TRUE(desktop.IsVisible(stranded));
  EXPECT_FALSE(std::filesystem::exists(journal));

  form.dispatch.RunTarget("隐藏指定标题窗口");
  EXPECT_FALSE(desktop.IsVisible(editor));
  EXPECT_EQ(ReadBytes(journal),
            FormatHiddenJournal({fake.session.boot, {{editor, "100@1", "Notepad"}}}));

  form.FormDestroy();
  EXPECT_TRUE(desktop.IsVisible(editor));
  EXPECT_FALSE(std::filesystem::exists(journal));
}

TEST(HidingForm, OnlyTheFirstCopyTouchesTheJournal) {
  TempDir dir;
  const std::string exe = PathToUtf8(dir.path() / "TavikHotkey.exe");
  const std::filesystem::path journal = dir.path() / "data" / kHiddenJournalName;
  testing::FakePorts fake;
  FakeDesktop& desktop = fake.desktop;
  const WindowHandle editor = desktop.Open("Notepad", "C:\\a.txt - 记事本");
  const WindowHandle other = desktop.Open("Notepad", "D:\\b.txt - 记事本");

  TTavikHotKeyForm first(fake.ports());
  first.FormCreate(exe, {});
  ASSERT_TRUE(first.FirstCopy());
  desktop.Activate(editor);
  first.dispatch.RunTarget("隐藏活动窗口");
  const std::string held = ReadBytes(journal);
  ASSERT_FALSE(held.empty());

  // The second copy neither shows the first one's windows nor touches its journal, at its
  // start or when it hides and shows windows of its own.
  TTavikHotKeyForm second(fake.ports());
  second.FormCreate(exe, {});
  EXPECT_FALSE(second.FirstCopy());
  EXPECT_FALSE(desktop.IsVisible(editor));
  desktop.Activate(other);
  second.dispatch.RunTarget("隐藏活动窗口");
  EXPECT_FALSE(desktop.IsVisible(other));
  second.FormDestroy();
  EXPECT_TRUE(desktop.IsVisible(other));
  EXPECT_FALSE(desktop.IsVisible(editor));
  EXPECT_EQ(ReadBytes(journal), held);

  first.FormDestroy();
  EXPECT_TRUE(desktop.IsVisible(editor));
  EXPECT_FALSE(std::filesystem::exists(journal));
}

TEST_F(HidingTest, TheListButtons) {
  hider.AddTitleBtnClick("");
  hider.AddTitleBtnClick("Explorer");
  hider.AddTitleBtnClick(":\\");
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{kAlreadyAdded, kAlreadyAdded}));
  hider.AddTitleBtnClick("记事本");
  EXPECT_EQ(hider.ListBox1, (std::vector<std::string>{"explorer", ":\\", "记事本"}));
  hider.DelTitleBtnClick(std::nullopt);
  hider.DelTitleBtnClick(3);
  hider.DelTitleBtnClick(0);
  EXPECT_EQ(hider.ListBox1, (std::vector<std::string>{":\\", "记事本"}));

  dialogs.messages.clear();
  hider.AddClassBtnClick("ieframe");
  hider.AddClassBtnClick("IEFrame");
  hider.AddClassBtnClick("");
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{kAlreadyAdded, kAlreadyAdded}));
  hider.AddClassBtnClick("Notepad");
  hider.DelClassBtnClick(0);
  EXPECT_EQ(hider.ListBox2, (std::vector<std::string>{"Notepad"}));
}

TEST(SameIgnoringCase, LettersOfEveryCaseTheListsCanHold) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"IEFrame", "ieframe", true},
      {"IEFrame", "IEFram", false},
      {"", "", true},
      {"ÄRGER", "ärger", true},
      {"ΣΟΦΙΑ", "σοφια", true},
      {"ПРИВЕТ Ёж", "привет ёж", true},
      {"ＩＥ", "ｉｅ", true},
      {"IE", "ｉｅ", false},
      {"记事本", "记事本", true},
      {"记事本", "记事", false},
      {"×", "÷", false},
      {"\xFF", "\xFE", false},
      {"\xFF", "\xFF", true},
      {"a\xC3", "A\xC3", true},
  };
  for (const auto& c : cases) EXPECT_EQ(SameIgnoringCase(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST_F(HidingTest, TheClassPickerListsTheVisibleClassesOnceTopFirst) {
  desktop.Open("IEFrame");
  desktop.Open("Notepad");
  desktop.Open("OnlyHidden", "", false);
  desktop.Open("ieframe");  // the first spelling stays
  const WindowHandle taskbar_window = desktop.Open("Shell_TrayWnd");
  desktop.OpenChild(taskbar_window, "TrayNotifyWnd");  // not a top-level window
  desktop.Open("Notepad", "", false);
  desktop.Open("TClockForm");
  const std::vector<std::string> expected = {"IEFrame", "Notepad", "Shell_TrayWnd", "TClockForm"};
  EXPECT_EQ(hider.ComboBox3DropDown(), expected);
  EXPECT_EQ(hider.ComboBox3DropDown(), expected);  // rebuilt, not appended to
}

}  // namespace
}  // namespace tavik
