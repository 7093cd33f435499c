// The driver against fixture_app.exe, a window whose status labels show every notification
// the driver should have caused.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "driver.h"
#include "fixture_app.h"

namespace {

using namespace e2e;
using Rows = std::vector<std::vector<std::string>>;

// Gives each TEST_F a fixture process of its own, so the labels, counters and check marks start
// from the same state whatever another test did. The process ends with app_ when the test object
// is destroyed.
class FixtureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<Program>(E2E_FIXTURE_EXE);
    main_ = app_->WaitMainWindow(fixture::kTitle);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a null
    // main_.
    ASSERT_NE(main_, nullptr) << "the fixture window did not appear";
  }

  // Uses EXPECT because ASSERT can't be used in a function that returns a value. A missing control
  // is reported with its id, and the null handle then makes readers such as Text throw.
  HWND Control(int id) {
    HWND hwnd = FindControl(main_, id);
    EXPECT_NE(hwnd, nullptr) << "no control " << id;
    return hwnd;
  }
  std::string Label(int id) { return Text(Control(id)); }
  // Finds and reads the label again on each poll. Needed where the program updates it after the
  // driver's call has returned; tests that read Label directly also check that the handler was
  // done by then.
  bool LabelBecomes(int id, const std::string& text) {
    return WaitUntil([&] { return Label(id) == text; }, 3000);
  }

  // Held by pointer because a Program starts its process on construction and can't be copied,
  // while the start has to wait for SetUp.
  std::unique_ptr<Program> app_;
  HWND main_ = nullptr;
};

// --- Program ---------------------------------------------------------------------------------

TEST(ProgramTest, PassesQuotedArgumentsAndWorkingDirectory) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // GetTempPathW ends its result with a backslash, so the name is appended directly. The folder
  // may remain from an earlier run, hence the unchecked CreateDirectoryW.
  const std::string dir = Narrow(temp) + "e2e 工作目录";
  CreateDirectoryW(Widen(dir).c_str(), nullptr);

  // Each entry strains the quoting differently: spaces, non-ASCII text, embedded quotes, a final
  // backslash that would escape the closing quote unless doubled, and an empty argument that would
  // vanish unless written as a pair of quotes.
  const std::vector<std::string> args = {
      "plain", "two words", "中文 参数", R"(say "hi")", R"(C:\dir with space\)", ""};
  Program app(E2E_FIXTURE_EXE, args, dir);
  HWND main = app.WaitMainWindow(fixture::kTitle);
  ASSERT_NE(main, nullptr);

  std::string joined;
  // Six arguments give five bars. The empty last one leaves a bar at the end, so losing it would
  // change the text.
  for (size_t i = 0; i < args.size(); ++i) joined += (i ? "|" : "") + args[i];
  EXPECT_EQ(Text(FindControl(main, fixture::kArgs)), joined);
  EXPECT_EQ(Text(FindControl(main, fixture::kCwd)), dir);
}

// Both windows have the same caption, so only the process id can tell them apart.
TEST(ProgramTest, FindsOnlyItsOwnWindow) {
  Program first(E2E_FIXTURE_EXE);
  Program second(E2E_FIXTURE_EXE);
  HWND a = first.WaitMainWindow(fixture::kTitle);
  HWND b = second.WaitMainWindow(fixture::kTitle);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(WindowPid(a), first.Pid());
  EXPECT_EQ(WindowPid(b), second.Pid());
  EXPECT_EQ(first.WaitMainWindow("no such caption", 200), nullptr);
}

TEST(ProgramTest, ReportsExitCodeOrKills) {
  Program closed(E2E_FIXTURE_EXE);
  Program killed(E2E_FIXTURE_EXE);
  HWND main = closed.WaitMainWindow(fixture::kTitle);
  ASSERT_NE(main, nullptr);
  ASSERT_NE(killed.WaitMainWindow(fixture::kTitle), nullptr);

  EXPECT_FALSE(closed.Exited());
  // The program is still running, so the wait runs out and gives nullopt rather than an exit code.
  EXPECT_EQ(closed.WaitExit(100), std::nullopt);
  // Posting returns at once; the WaitExit that follows gives the program time to close by itself
  // and return its own code.
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(closed.WaitExit(), DWORD{fixture::kExitCode});
  EXPECT_TRUE(closed.Exited());

  killed.Kill();
  EXPECT_TRUE(killed.Exited());
  // A timeout of 0 is enough because Kill has already waited for the end; 1 is the exit code Kill
  // sets.
  EXPECT_EQ(killed.WaitExit(0), DWORD{1});
}

TEST(ProgramTest, EndsWhatTheProgramStartedToo) {
  // Declared outside the block so that the handle can still be checked after the parent's
  // destructor has run.
  HWND child = nullptr;
  {
    Program parent(E2E_FIXTURE_EXE, {"--spawn"});
    ASSERT_NE(parent.WaitMainWindow(fixture::kTitle), nullptr);
    ASSERT_TRUE(WaitUntil([&] {
      // Passing the previous window back to FindWindowExW continues the search behind it. Parent
      // and child share the class, so the process id decides which one is the child.
      for (HWND w = nullptr; (w = FindWindowExW(nullptr, w, L"E2EFixture", nullptr));) {
        if (WindowPid(w) != parent.Pid()) child = w;
      }
      return child != nullptr;
    })) << "the fixture did not start its child";
  }
  // Polls because the destructor waits for its own process, while the child's window may take a
  // moment longer to go.
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(child); }));
}

TEST(AtomTest, SeesTheProgramsAtomUntilItIsDeleted) {
  // Atoms outlive a killed program in wineserver, so each run uses a name of its own.
  const std::string atom = "e2e fixture " + std::to_string(GetCurrentProcessId()) + " " +
                           std::to_string(GetTickCount64());
  EXPECT_FALSE(AtomExists(atom));
  Program app(E2E_FIXTURE_EXE, {"--atom=" + atom});
  HWND main = app.WaitMainWindow(fixture::kTitle);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(AtomExists(atom));
  // A longer name that begins with the atom's text must not match.
  EXPECT_FALSE(AtomExists(atom + " other"));
  PostMessageW(main, WM_CLOSE, 0, 0);
  // Waits for the exit first, so that the program's own cleanup has run before the atom is looked
  // up again.
  ASSERT_TRUE(app.WaitExit().has_value());
  EXPECT_FALSE(AtomExists(atom));
}

// --- Finding and reading controls ------------------------------------------------------------

TEST_F(FixtureTest, FindsControlsOnPagesByIdOnly) {
  HWND list = Control(fixture::kList);
  ASSERT_NE(list, nullptr);
  EXPECT_NE(GetParent(list), main_) << "the list should sit on the page, not on the window";
  // GetDlgItem looks only at direct children and so misses the list on its page; FindControl has
  // to search deeper.
  EXPECT_EQ(GetDlgItem(main_, fixture::kList), nullptr);
  EXPECT_EQ(FindControl(main_, 9999), nullptr);
  EXPECT_EQ(ClassName(list), "SysListView32");
  EXPECT_EQ(WindowTitle(main_), fixture::kTitle);
}

TEST_F(FixtureTest, ThrowsOnAHandleThatIsNoWindow) {
  // No control has this id, so FindControl returns nullptr. The readers must throw on it: an empty
  // text, a zero count or a false could pass for a real answer.
  HWND gone = FindControl(main_, 9999);
  EXPECT_THROW(Text(gone), Error);
  EXPECT_THROW(ListCount(gone), Error);
  EXPECT_THROW(Visible(gone), Error);
  EXPECT_THROW(Checked(gone), Error);
}

TEST_F(FixtureTest, ReadsButtonsEditsAndState) {
  EXPECT_EQ(Text(Control(fixture::kMessageButton)), "提示");
  EXPECT_TRUE(Enabled(Control(fixture::kMessageButton)));
  EXPECT_FALSE(Enabled(Control(fixture::kDisabledButton)));

  HWND box = Control(fixture::kNoCloseBox);
  EXPECT_FALSE(Checked(box));
  Click(box);
  EXPECT_TRUE(WaitUntil([&] { return Checked(box); }));

  HWND edit = Control(fixture::kEdit);
  SetText(edit, "新的文字 one");
  EXPECT_EQ(Text(edit), "新的文字 one");
  // One SetText must count as one change, and the label is read without waiting, so the program
  // has to have heard of it when SetText returns.
  EXPECT_EQ(Label(fixture::kEditStatus), "改动 1");
  SetText(edit, "");
  EXPECT_EQ(Text(edit), "");
}

TEST_F(FixtureTest, ReadsListBoxComboAndHotkeyField) {
  EXPECT_EQ(ListBoxItems(Control(fixture::kListBox)),
            (std::vector<std::string>{"窗口标题一", "Notepad"}));
  EXPECT_EQ(ComboItems(Control(fixture::kCombo)), (std::vector<std::string>{"每天", "每周"}));

  HWND field = Control(fixture::kHotkeyField);
  // Zero means that the field holds no key.
  EXPECT_EQ(Hotkey(field), 0);
  SetHotkey(field, 'K', HOTKEYF_CONTROL | HOTKEYF_ALT);
  // The low byte is the key and the high byte the modifiers: 'K' is 0x4B and Ctrl with Alt is 0x02
  // | 0x04, which makes 0x064B.
  EXPECT_EQ(Hotkey(field), MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_ALT));
}

// --- List views ------------------------------------------------------------------------------

TEST_F(FixtureTest, ReadsListRowsAndColumns) {
  HWND list = Control(fixture::kList);
  EXPECT_EQ(ListCount(list), 3);
  EXPECT_EQ(ListRows(list, 2),
            (Rows{{"记事本", "Ctrl+Alt+N"}, {"计算器", "Ctrl+Alt+C"}, {"隐藏所有窗口", "Win+H"}}));
  EXPECT_EQ(ListText(list, 2, 0), "隐藏所有窗口");
  // Valid rows are 0 to 2, so 3 and -1 lie just outside either end. Both must throw instead of
  // reading as an empty text or an unchecked row.
  EXPECT_THROW(ListText(list, 3, 0), Error);
  EXPECT_THROW(ListChecked(list, -1), Error);

  EXPECT_EQ(ColumnCount(list), 2);
  EXPECT_EQ(ColumnText(list, 0), "名称");
  EXPECT_EQ(ColumnText(list, 1), "快捷键");
  EXPECT_EQ(ColumnWidth(list, 0), 150);
  EXPECT_EQ(ColumnWidth(list, 1), 100);
  EXPECT_THROW(ColumnText(list, 2), Error);
}

TEST_F(FixtureTest, ReadsAVirtualListThroughItsOwner) {
  HWND list = Control(fixture::kVirtualList);
  // A virtual list stores no text and asks its owner for each row. This row has 301 characters,
  // and the different last one shows whether a buffer cut it short.
  const std::string long_row = [] {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "长";
    return text + "尾";
  }();
  EXPECT_EQ(ListRows(list, 1), (Rows{{"第1条提醒"}, {"第2条提醒"}, {"第3条提醒"}, {long_row}}));
  EXPECT_EQ(ColumnText(list, 0), "提醒");
}

TEST_F(FixtureTest, TogglesCheckBoxesAndTheProgramHears) {
  HWND list = Control(fixture::kList);
  EXPECT_FALSE(ListChecked(list, 0));
  EXPECT_TRUE(ListChecked(list, 1));

  ListSetChecked(list, 0, true);
  EXPECT_TRUE(ListChecked(list, 0));
  // Row 1 starts out checked, so checking row 0 makes two, and unchecking row 1 below leaves one.
  // The label is read at once: the handler must have finished when ListSetChecked returns.
  EXPECT_EQ(Label(fixture::kCheckStatus), "勾选 2");

  ListSetChecked(list, 1, false);
  EXPECT_FALSE(ListChecked(list, 1));
  EXPECT_TRUE(ListChecked(list, 0));
  EXPECT_EQ(Label(fixture::kCheckStatus), "勾选 1");
}

TEST_F(FixtureTest, ReturnsWhileTheProgramShowsABoxFromANotification) {
  HWND list = Control(fixture::kList);
  ListSetChecked(list, 2, true);  // the program's handler opens a box and waits in it
  // With a timeout of 0 the box must already be open when ListSetChecked returns, although the
  // handler that opened it is still waiting for an answer.
  HWND box = WaitMessageBox(app_->Pid(), 0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), "热键冲突");
  // The label can be read because the box runs a message loop of its own. The count stays at 1
  // until the handler resumes, and becomes 2 only after the answer.
  EXPECT_EQ(Label(fixture::kCheckStatus), "勾选 1") << "the handler has not gone on yet";
  ASSERT_TRUE(AnswerOk(box));
  EXPECT_TRUE(LabelBecomes(fixture::kCheckStatus, "勾选 2"));
}

TEST_F(FixtureTest, SelectsOneRowAndTheProgramHears) {
  HWND list = Control(fixture::kList);
  EXPECT_EQ(ListSelected(list), std::vector<int>{});
  ListSelect(list, 2);
  EXPECT_EQ(ListSelected(list), std::vector<int>{2});
  EXPECT_EQ(Label(fixture::kSelectStatus), "选中 2");
  // Selecting row 0 must also deselect row 2, so the result is {0} and not {0, 2}.
  ListSelect(list, 0);
  EXPECT_EQ(ListSelected(list), std::vector<int>{0});
  // An index of -1 clears the selection, and the program hears of that too.
  ListSelect(list, -1);
  EXPECT_EQ(ListSelected(list), std::vector<int>{});
  EXPECT_EQ(Label(fixture::kSelectStatus), "选中 -1");
}

// --- Tabs ------------------------------------------------------------------------------------

TEST_F(FixtureTest, ClicksTabsLikeAUser) {
  HWND tabs = Control(fixture::kTabs);
  EXPECT_EQ(TabCount(tabs), 3);
  EXPECT_EQ(TabText(tabs, 0), "热键设置");
  EXPECT_EQ(TabText(tabs, 1), "收藏夹");
  EXPECT_EQ(TabText(tabs, 2), "选项");
  EXPECT_THROW(TabText(tabs, 3), Error);
  EXPECT_EQ(CurrentTab(tabs), 0);
  EXPECT_TRUE(Visible(Control(fixture::kList)));

  // The program's TCN_SELCHANGE work is done when ClickTab returns: no waiting here.
  ASSERT_TRUE(ClickTab(tabs, 2));
  EXPECT_EQ(CurrentTab(tabs), 2);
  EXPECT_EQ(Label(fixture::kTabStatus), "页 2");
  // The list itself isn't hidden, only the page it sits on; Visible counts a window with a hidden
  // ancestor as hidden.
  EXPECT_FALSE(Visible(Control(fixture::kList))) << "its page is hidden";

  ASSERT_TRUE(ClickTab(tabs, 0));
  EXPECT_EQ(Label(fixture::kTabStatus), "页 0");
  EXPECT_TRUE(Visible(Control(fixture::kList)));
}

// --- Message boxes, keys, system menu --------------------------------------------------------

TEST_F(FixtureTest, ReadsAndAnswersAMessageBox) {
  // Makes sure that no box is open beforehand, so the one found below comes from the click.
  EXPECT_EQ(WaitMessageBox(app_->Pid(), 100), nullptr);
  Click(Control(fixture::kMessageButton));
  HWND box = WaitMessageBox(app_->Pid());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(WindowTitle(box), "提示");
  EXPECT_EQ(MessageBoxText(box), "操作已完成");
  EXPECT_EQ(Label(fixture::kAnswerStatus), "") << "the box is still open";
  // Asking for a missing button gives false and must leave the box open, since AnswerOk still
  // needs it.
  EXPECT_FALSE(AnswerButton(box, IDNO, 100)) << "an OK box has no No button";
  ASSERT_TRUE(AnswerOk(box));
  // No waiting here: AnswerOk must return only once the box is gone. The label comes later, when
  // the program's code continues after the box.
  EXPECT_FALSE(IsWindow(box));
  EXPECT_TRUE(LabelBecomes(fixture::kAnswerStatus, "已确认"));
}

TEST_F(FixtureTest, PressesAGlobalHotkeyAndReleasesIt) {
  PressKeys({VK_CONTROL, VK_MENU, VK_F9});
  EXPECT_TRUE(LabelBecomes(fixture::kHotkeyStatus, "热键 1"));
  // Had Ctrl or Alt stayed down, F9 alone would fire the hotkey again, and its WM_HOTKEY would
  // come before the marker's.
  PressKeys({VK_F9});
  // A hotkey that doesn't fire can't be waited for, so this second hotkey serves as a marker. Once
  // its label changes, an earlier stray F9 would have been counted already, and the check for "热键
  // 1" is final.
  PressKeys({VK_CONTROL, VK_MENU, VK_F10});
  ASSERT_TRUE(LabelBecomes(fixture::kMarkStatus, "标记 1"));
  EXPECT_EQ(Label(fixture::kHotkeyStatus), "热键 1");
  PressKeys({VK_CONTROL, VK_MENU, VK_F9});
  EXPECT_TRUE(LabelBecomes(fixture::kHotkeyStatus, "热键 2"));
}

// What PressKeys guards against: Wine lets go of a held Ctrl or Alt that the X server does not
// hold when one of its windows comes to the front, and the hotkey then no longer fires.
TEST_F(FixtureTest, AWindowComingToTheFrontLetsGoOfHeldModifiers) {
  Program other(E2E_FIXTURE_EXE);
  HWND front = other.WaitMainWindow(fixture::kTitle);
  ASSERT_NE(front, nullptr);
  // The other window must be in front first; otherwise bringing main_ forward would change nothing
  // and no keys would be let go.
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == front; }));
  // Sends single key events because PressKeys would throw in exactly this situation. An ASSERT in
  // the lambda leaves only the lambda, not the test.
  const auto send = [](WORD vk, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = flags;
    ASSERT_EQ(SendInput(1, &input, sizeof input), 1u);
  };
  // The high bit tells whether the key is down now; the low bit is about earlier presses and is
  // masked out.
  const auto down = [](WORD vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; };
  send(VK_CONTROL, 0);
  send(VK_MENU, 0);
  EXPECT_TRUE(down(VK_CONTROL) && down(VK_MENU));
  SetForegroundWindow(main_);
  EXPECT_TRUE(WaitUntil([&] { return !down(VK_CONTROL) && !down(VK_MENU); }, 3000));
  send(VK_F9, 0);
  send(VK_F9, KEYEVENTF_KEYUP);
  // The releases are still sent, so that each key-down has its key-up before PressKeys starts
  // afresh.
  send(VK_MENU, KEYEVENTF_KEYUP);
  send(VK_CONTROL, KEYEVENTF_KEYUP);
  PressKeys({VK_CONTROL, VK_MENU, VK_F10});
  ASSERT_TRUE(LabelBecomes(fixture::kMarkStatus, "标记 1"));
  EXPECT_EQ(Label(fixture::kHotkeyStatus), "") << "F9 fired the Ctrl+Alt hotkey";
  PressKeys({VK_CONTROL, VK_MENU, VK_F9});
  EXPECT_TRUE(LabelBecomes(fixture::kHotkeyStatus, "热键 1"));
}

TEST_F(FixtureTest, ReadsWhetherCloseIsGreyed) {
  EXPECT_FALSE(SystemCloseGreyed(main_));
  Click(Control(fixture::kNoCloseBox));
  // Polls instead of assuming that the program has already changed its menu when Click returns.
  // The second click checks the way back.
  EXPECT_TRUE(WaitUntil([&] { return SystemCloseGreyed(main_); }));
  Click(Control(fixture::kNoCloseBox));
  EXPECT_TRUE(WaitUntil([&] { return !SystemCloseGreyed(main_); }));
}

// --- Screenshots -----------------------------------------------------------------------------

TEST_F(FixtureTest, SavesTheWindowAsA24BitBmp) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring path = std::wstring(temp) + L"e2e fixture 截图.bmp";
  ASSERT_TRUE(SaveWindowBmp(main_, path));
  const std::string bmp = ReadFileBytes(Narrow(path));
  // Deletes the file before the first check on its content, so a failing check leaves nothing
  // behind.
  DeleteFileW(path.c_str());

  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  // The copies below read both headers, so a shorter file must end the test here.
  ASSERT_GE(bmp.size(), sizeof file + sizeof info);
  std::memcpy(&file, bmp.data(), sizeof file);
  std::memcpy(&info, bmp.data() + sizeof file, sizeof info);
  RECT rect{};
  GetWindowRect(main_, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // BMP rows are padded to a multiple of 4 bytes: a width of 101 needs 303, and (303 + 3) & ~3
  // gives 304.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  EXPECT_EQ(file.bfType, 0x4D42);
  EXPECT_EQ(info.biWidth, width);
  EXPECT_EQ(info.biHeight, height);
  EXPECT_EQ(info.biBitCount, 24);
  ASSERT_EQ(bmp.size(), file.bfOffBits + stride * static_cast<size_t>(height));
  EXPECT_EQ(file.bfSize, bmp.size());

  // The fixture paints a red block; find it where the window shows it (rows stored bottom-up,
  // pixels as blue, green, red).
  auto pixel = [&](POINT client) {
    // The picture starts at the outer corner of the window frame, so the client point goes through
    // screen coordinates before rect's corner is subtracted.
    ClientToScreen(main_, &client);
    const size_t x = static_cast<size_t>(client.x - rect.left);
    // With a height of 200, the top line of the window is stored as row 199 and the bottom line as
    // row 0.
    const size_t row = static_cast<size_t>(height - 1 - (client.y - rect.top));
    const auto* p =
        reinterpret_cast<const unsigned char*>(bmp.data() + file.bfOffBits + row * stride + x * 3);
    return RGB(p[2], p[1], p[0]);
  };
  const int mid_x = (fixture::kRedLeft + fixture::kRedRight) / 2;
  // Samples just inside and just outside the top and bottom edges, so a picture that is flipped or
  // shifted by a few lines fails.
  EXPECT_EQ(pixel({mid_x, fixture::kRedTop + 2}), RGB(255, 0, 0));
  EXPECT_EQ(pixel({mid_x, fixture::kRedBottom - 2}), RGB(255, 0, 0));
  EXPECT_NE(pixel({mid_x, fixture::kRedTop - 4}), RGB(255, 0, 0));
  EXPECT_NE(pixel({mid_x, fixture::kRedBottom + 4}), RGB(255, 0, 0));
}

// --- Helpers: text, files, registry ----------------------------------------------------------

TEST(HelpersTest, ConvertsTextAndPaths) {
  const std::string chinese = "热键设置 \xF0\x9F\x98\x80 ok";  // a character beyond the BMP too
  // The emoji takes four bytes in UTF-8 and a surrogate pair in UTF-16, so converting unit by unit
  // would break it.
  EXPECT_EQ(Widen(chinese), L"热键设置 \U0001F600 ok");
  EXPECT_EQ(Narrow(Widen(chinese)), chinese);
  EXPECT_EQ(ToWindowsPath("C:\\x\\y.txt"), "C:\\x\\y.txt");
  // Wine maps drive Z: to the Unix root. A path that is already in Windows form, as above, stays
  // unchanged.
  EXPECT_EQ(ToWindowsPath("/tmp/目录/a.txt"), "Z:\\tmp\\目录\\a.txt");
}

TEST(HelpersTest, ReadsFilesByteForByte) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::string path = Narrow(temp) + "e2e 文件.bin";
  // The explicit length keeps the bytes after the embedded zero. The CR LF pair and the bytes that
  // aren't valid UTF-8 would show any text conversion.
  const std::string bytes("\xC8\xC8\xBC\xFC\0\r\n\xFF", 8);
  HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  // The file was opened without sharing, so it must be closed before it can be read back.
  CloseHandle(file);

  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(ReadFileBytes(path), bytes);
  DeleteFileW(Widen(path).c_str());
  EXPECT_FALSE(FileExists(path));
  EXPECT_THROW(ReadFileBytes(path), Error);
}

TEST(HelpersTest, ReadsWritesAndDeletesRegistryStrings) {
  const std::string key = "Software\\TavikE2ESelfTest";
  RegWriteString(HKEY_CURRENT_USER, key, "名字", "值 C:\\程序\\a.exe");
  EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, key, "名字"), "值 C:\\程序\\a.exe");
  EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, key, "other"), std::nullopt);
  // A missing key reads the same as a missing value: nullopt, not an error.
  EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, key + "\\missing", "名字"), std::nullopt);

  RegDeleteValueIfAny(HKEY_CURRENT_USER, key, "名字");
  EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, key, "名字"), std::nullopt);
  EXPECT_NO_THROW(RegDeleteValueIfAny(HKEY_CURRENT_USER, key, "名字"));
  EXPECT_NO_THROW(RegDeleteValueIfAny(HKEY_CURRENT_USER, key + "\\missing", "名字"));
  // The deletions above remove only the value; this removes the key itself.
  RegDeleteTreeW(HKEY_CURRENT_USER, Widen(key).c_str());
}

}  // namespace
