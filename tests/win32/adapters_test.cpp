#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../shared/codec_cases.h"
#include "adapters.h"
#include "app/autorun.h"
#include "app/hotkey_form.h"
#include "base/list_file.h"
#include "hotkeys/hotkey_text.h"
#include "icons.h"
#include "notification_area.h"
#include "resource_ids.h"
#include "system_library.h"
#include "hiding/hidden_journal.h"
#include "text.h"
#include "time_adapters.h"
#include "window.h"

namespace tavik::win32 {
namespace {

// Takes the window's messages until one of `id` comes, for ten seconds at most.
bool WaitUntilMessage(HWND window, UINT id, MSG& message) {
  const ULONGLONG end = GetTickCount64() + 10000;
  while (GetTickCount64() < end) {
    if (PeekMessageW(&message, window, 0, 0, PM_REMOVE)) {
      if (message.message == id) return true;
      continue;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLPOSTMESSAGE);
  }
  return false;
}

TEST(GbkCodec, ConvertsChineseBothWaysAndRefusesWhatGbkLacks) {
  GbkCodec codec;
  std::string gbk;
  ASSERT_TRUE(codec.ToGbk("Ctrl+N 记事本", gbk));
  EXPECT_EQ(gbk, "Ctrl+N \xBC\xC7\xCA\xC2\xB1\xBE");
  std::string text;
  EXPECT_TRUE(codec.FromGbk(gbk, text));
  EXPECT_EQ(text, "Ctrl+N 记事本");
  EXPECT_TRUE(codec.ToGbk("", gbk));
  EXPECT_EQ(gbk, "");
  EXPECT_FALSE(codec.ToGbk("笑脸 😀", gbk));
}

// The unit tests' codec promises what this one does: the same texts refused, the same text made
// of bytes that are no GBK.
TEST(GbkCodec, RefusesAndDecodesExactlyAsTheUnitTestsCodec) {
  GbkCodec codec;
  testing::ExpectTheCodecCases(codec);
}

TEST(ListFile, LfOnlyAndCrOnlyFilesKeepTheirRowsWithTheRealCodec) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::string file =
      Narrow(temp) + "tavik-lines-" + std::to_string(GetCurrentProcessId()) + ".txt";
  WinFiles files;
  for (const char* line_end : {"\n", "\r"}) {
    const std::string bytes = std::string("Ctrl+N") + line_end + "\xBC\xC7\xCA\xC2\xB1\xBE" +
                              line_end + "Ctrl+F1" + line_end + "C:\\a.txt" + line_end;
    ASSERT_FALSE(files.Replace(file, bytes));
    ReportList list(2);
    const LoadedList loaded = LoadListView(files, file, list, GbkCodec());
    ASSERT_EQ(loaded.found, ListFound::kLoaded) << loaded.error;
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].cells[1], "记事本");
    EXPECT_EQ(list.rows[1].cells[0], "Ctrl+F1");
  }
  files.Remove(file);
  EXPECT_FALSE(files.Exists(file));
}

// The records the icon passes to the shell. With NOTIFYICON_VERSION_4, Windows shows the
// standard tooltip only for a record with NIF_SHOWTIP, on the add and on every modify of the
// tip; Wine draws it either way, so the flags are what shows it here.
TEST(NotifyIcon, EveryRecordWithTheTipAsksTheShellToShowIt) {
  std::vector<std::pair<DWORD, NOTIFYICONDATAW>> calls;
  NotifyIcon icon([&](DWORD message, NOTIFYICONDATAW* data) {
    calls.emplace_back(message, *data);
    return TRUE;
  });
  HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  icon.SetWindow(window);
  ASSERT_TRUE(icon.Add());
  ASSERT_EQ(calls.size(), 2u);
  const NOTIFYICONDATAW& add = calls[0].second;
  EXPECT_EQ(calls[0].first, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(add.cbSize, sizeof(NOTIFYICONDATAW));
  EXPECT_EQ(add.hWnd, window);
  EXPECT_EQ(add.uID, 1u);
  EXPECT_EQ(add.uFlags, static_cast<UINT>(NIF_ICON | NIF_MESSAGE | NIF_TIP | NIF_SHOWTIP));
  EXPECT_EQ(add.uCallbackMessage, 1224u);
  EXPECT_STREQ(add.szTip, L"Tavik\u5FEB\u952E");  // Tavik快键
  EXPECT_EQ(calls[1].first, static_cast<DWORD>(NIM_SETVERSION));
  EXPECT_EQ(calls[1].second.uVersion, static_cast<UINT>(NOTIFYICON_VERSION_4));
  EXPECT_TRUE(icon.ContextMenuEvents());

  icon.SetTip("Tavik快键 — 已隐藏 3 个窗口");
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].first, static_cast<DWORD>(NIM_MODIFY));
  EXPECT_EQ(calls[2].second.uFlags, static_cast<UINT>(NIF_TIP | NIF_SHOWTIP));
  EXPECT_EQ(Narrow(calls[2].second.szTip), "Tavik快键 — 已隐藏 3 个窗口");
  EXPECT_EQ(calls[2].second.hWnd, window);
  icon.Delete();
  icon.Add();  // an icon added again shows the tip of the moment
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[3].first, static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(Narrow(calls[4].second.szTip), "Tavik快键 — 已隐藏 3 个窗口");
  EXPECT_NE(calls[4].second.uFlags & NIF_SHOWTIP, 0u);
  DestroyWindow(window);
}

struct FilterCall {
  HWND window;
  UINT message;
  DWORD action;
  int count;
} g_filter_call{};

BOOL WINAPI RecordFilter(HWND window, UINT message, DWORD action, PCHANGEFILTERSTRUCT) {
  g_filter_call = {window, message, action, g_filter_call.count + 1};
  return TRUE;
}

// Run as administrator, the program would miss Explorer's "TaskbarCreated" (user interface
// privilege isolation holds back messages from a program of lower integrity) and lose its icon
// at every restart of Explorer: the window lets that one message through.
TEST(NotifyIcon, TaskbarCreatedPassesTheMessageFilter) {
  HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  const UINT message = AllowTaskbarCreated(window, &RecordFilter);
  EXPECT_EQ(message, RegisterWindowMessageW(L"TaskbarCreated"));
  EXPECT_EQ(g_filter_call.count, 1);
  EXPECT_EQ(g_filter_call.window, window);
  EXPECT_EQ(g_filter_call.message, message);
  EXPECT_EQ(g_filter_call.action, static_cast<DWORD>(MSGFLT_ALLOW));
  // The system's own function, loaded at its first use, is user32's and takes the same call.
  ASSERT_EQ(reinterpret_cast<void*>(SystemMessageFilter()),
            reinterpret_cast<void*>(&ChangeWindowMessageFilterEx));
  EXPECT_TRUE(SystemMessageFilter()(window, message, MSGFLT_ALLOW, nullptr));
  EXPECT_EQ(AllowTaskbarCreated(window), message);
  DestroyWindow(window);
}

TEST(GlobalAtoms, CountReferencesAndTakeChineseNames) {
  GlobalAtoms atoms;
  const std::string name = "TavikTest 原子 " + std::to_string(GetCurrentProcessId());
  EXPECT_EQ(atoms.Find(name), 0);
  const std::uint16_t atom = atoms.Add(name);
  ASSERT_GE(atom, 0xC000);
  EXPECT_EQ(atoms.Add(name), atom);  // one more reference to the same atom
  EXPECT_EQ(atoms.Find(name), atom);
  atoms.Delete(atom);
  EXPECT_EQ(atoms.Find(name), atom);
  atoms.Delete(atom);
  EXPECT_EQ(atoms.Find(name), 0);
}

// With the system's keyboard layout, as with the unit tests' one: every key has the program's
// own name, and every code that the layout alone names reads back as itself and never
// registers as another key.
TEST(LayoutKeyNames, TheLayoutRenamesNoKeyAndEveryTextGivesItsCodeBack) {
  LayoutKeyNames layout;
  struct : KeyNames {
    std::string LayoutKeyName(unsigned) const override { return {}; }
  } none;
  const struct {
    unsigned key;
    const char* text;
  } cases[] = {
      {VK_OEM_MINUS, "Ctrl+-"},      {VK_OEM_PLUS, "Ctrl+="},    {VK_PAUSE, "Ctrl+Pause"},
      {VK_DECIMAL, "Ctrl+Num Del"},  {VK_DELETE, "Ctrl+Del"},    {VK_NEXT, "Ctrl+PgDn"},
      {VK_NUMPAD1, "Ctrl+Num 1"},    {VK_NUMLOCK, "Ctrl+Num Lock"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatHotKeyText({c.key, kMaskCtrl}, layout), c.text);
  for (unsigned code = 8; code <= 254; ++code) {
    const std::string text = FormatHotKeyText({code, kMaskCtrl}, layout);
    const std::string own = FormatHotKeyText({code, kMaskCtrl}, none);
    if (!own.empty()) {
      EXPECT_EQ(text, own) << code;
    }
    if (text.empty()) continue;
    EXPECT_EQ(ParseHotKeyText(text, layout), (KeyCombination{code, kMaskCtrl})) << text;
    EXPECT_EQ(KeyCodeOfText(text), own.empty() ? 0 : code) << text;
  }
  // The layout itself names keys.
  EXPECT_FALSE(layout.LayoutKeyName(VK_OEM_1).empty());
  EXPECT_EQ(layout.LayoutKeyName(0xFF), "");
}

TEST(WindowHotkeys, RefuseACombinationThatIsTakenUntilItIsWithdrawn) {
  WindowHotkeys first;
  WindowHotkeys second;
  ASSERT_TRUE(first.Register(0x3F00, MOD_CONTROL | MOD_ALT, VK_F11));
  EXPECT_FALSE(second.Register(0x3F01, MOD_CONTROL | MOD_ALT, VK_F11));
  first.Unregister(0x3F00);
  EXPECT_TRUE(second.Register(0x3F01, MOD_CONTROL | MOD_ALT, VK_F11));
  second.Unregister(0x3F01);
}

class RegistryTest : public ::testing::Test {
 protected:
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, Widen(key_).c_str()); }
  std::optional<std::wstring> Read(const std::string& name) const {
    wchar_t buffer[512];
    DWORD size = sizeof buffer;
    if (RegGetValueW(HKEY_CURRENT_USER, Widen(key_).c_str(), Widen(name).c_str(), RRF_RT_REG_SZ,
                     nullptr, buffer, &size) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    return std::wstring(buffer);
  }
  const std::string key_ = "software\\TavikTest" + std::to_string(GetCurrentProcessId());
};

TEST_F(RegistryTest, SetsAndDeletesStringValues) {
  WinRegistry registry;
  std::string error;
  ASSERT_EQ(registry.SetString(RegistryRoot::kCurrentUser, key_, "TavikHotkey",
                               AutorunCommand("C:\\新 文件夹\\TavikHotkey.exe"), error),
            RegistryResult::kOk);
  EXPECT_EQ(Read("TavikHotkey"), L"\"C:\\\u65B0 \u6587\u4EF6\u5939\\TavikHotkey.exe\" /load");
  EXPECT_EQ(registry.GetString(RegistryRoot::kCurrentUser, key_, "TavikHotkey"),
            AutorunCommand("C:\\新 文件夹\\TavikHotkey.exe"));
  const std::string long_text(3000, 'x');  // longer than any first guess of a buffer
  ASSERT_EQ(registry.SetString(RegistryRoot::kCurrentUser, key_, "Long", long_text, error),
            RegistryResult::kOk);
  EXPECT_EQ(registry.GetString(RegistryRoot::kCurrentUser, key_, "Long"), long_text);
  registry.DeleteValue(RegistryRoot::kCurrentUser, key_, "TavikHotkey");
  EXPECT_EQ(registry.GetString(RegistryRoot::kCurrentUser, key_, "TavikHotkey"), std::nullopt);
  EXPECT_EQ(registry.GetString(RegistryRoot::kCurrentUser, key_ + "\\missing", "x"),
            std::nullopt);
  EXPECT_EQ(Read("TavikHotkey"), std::nullopt);
  registry.DeleteValue(RegistryRoot::kCurrentUser, key_, "TavikHotkey");  // missing: no error
  registry.DeleteValue(RegistryRoot::kCurrentUser, key_ + "\\missing", "TavikHotkey");
}

TEST_F(RegistryTest, RunKeyPathWorksOnlyWithoutLeadingBackslash) {
  HKEY handle = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"\\software\\microsoft\\windows\\currentversion\\run",
                          0, KEY_READ, &handle),
            ERROR_BAD_PATHNAME);
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, Widen(kRunKey).c_str(), 0, KEY_READ, &handle),
            ERROR_SUCCESS);
  RegCloseKey(handle);
}

TEST(ListFiles, LiveInFoldersWithChineseNamesAndBlanks) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::string folder = Narrow(temp) + "Tavik 测试 " + std::to_string(GetCurrentProcessId());
  const std::string exe = folder + "\\工具 箱.exe";
  WinFiles files;
  EXPECT_FALSE(files.Exists(folder));
  files.CreateFolder(folder);
  EXPECT_TRUE(files.Exists(folder));
  EXPECT_EQ(DataDirectoryOf(exe), folder + "\\data");

  GbkCodec codec;
  const std::string file = folder + "\\收藏 夹.txt";
  ReportList list(2);
  list.AddRow({"照片", "D:\\我的 照片"});
  std::string error;
  ASSERT_TRUE(SaveListView(files, file, list, codec, false, error)) << error;
  list.AddRow({"第二", "E:\\"});
  ASSERT_TRUE(SaveListView(files, file, list, codec, false, error)) << error;  // replaces the file
  EXPECT_FALSE(files.Exists(file + ".new"));
  ReportList loaded(2);
  ASSERT_EQ(LoadListView(files, file, loaded, codec).found, ListFound::kLoaded);
  ASSERT_EQ(loaded.rows.size(), 2u);
  EXPECT_EQ(loaded.rows[0].cells[1], "D:\\我的 照片");
  std::string bytes;
  ASSERT_FALSE(files.Read(file, bytes));
  EXPECT_EQ(bytes.substr(0, 6), "\xD5\xD5\xC6\xAC\r\n");  // 照片 in GBK

  // A file held open without sharing can't be read nor replaced: the reason is reported, the
  // file stays whole and no temporary file is left.
  HANDLE locked = CreateFileW(Widen(file).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  // It is there, only out of reach: unreadable, never missing.
  const LoadedList out_of_reach = LoadListView(files, file, loaded, codec);
  EXPECT_EQ(out_of_reach.found, ListFound::kUnreadable);
  EXPECT_NE(out_of_reach.error.find("收藏 夹.txt"), std::string::npos) << out_of_reach.error;
  EXPECT_FALSE(files.Read(file, bytes)->missing);
  const auto refused = files.Replace(file, "new");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->step, FileStep::kReplace);
  EXPECT_FALSE(refused->reason.empty());
  EXPECT_FALSE(files.Exists(file + ".new"));
  CloseHandle(locked);
  ASSERT_FALSE(files.Read(file, bytes));
  EXPECT_EQ(bytes.substr(0, 6), "\xD5\xD5\xC6\xAC\r\n");

  // What the list file's messages rely on: which step failed.
  const auto missing = files.Read(folder + "\\没有.txt", bytes);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->step, FileStep::kOpen);
  EXPECT_TRUE(missing->missing);
  EXPECT_TRUE(files.Read(folder + "\\没有\\Fav.txt", bytes)->missing);
  EXPECT_FALSE(files.Read(folder, bytes)->missing);  // a folder is there, but no file
  const auto no_folder = files.Replace(folder + "\\没有\\Fav.txt", "x");
  ASSERT_TRUE(no_folder);
  EXPECT_EQ(no_folder->step, FileStep::kCreate);

  files.Remove(file);
  RemoveDirectoryW(Widen(folder).c_str());
  EXPECT_FALSE(files.Exists(folder));
}

// The program's own replace ended at each of its steps, as a kill or a crash would end it: the
// file is the old text or the new one, whole, and the next replace goes through whatever the
// ended one left behind.
TEST(WinFiles, AReplaceEndedAtAnyStepLeavesTheOldFileOrTheNewOneWhole) {
  wchar_t module[MAX_PATH];
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::wstring killer = module;
  killer = killer.substr(0, killer.find_last_of(L'\\') + 1) + L"replace_killer.exe";
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::string folder = Narrow(temp) + "Tavik 结束 " + std::to_string(GetCurrentProcessId());
  const std::string file = folder + "\\Fav.txt";
  WinFiles files;
  files.CreateFolder(folder);
  const std::string before(100000, 'a');
  using Step = WinFiles::ReplaceStep;
  for (const Step step : {Step::kTempCreated, Step::kTempWritten, Step::kTempFlushed,
                          Step::kTempClosed, Step::kMoved}) {
    const int number = static_cast<int>(step);
    SCOPED_TRACE(number);
    ASSERT_FALSE(files.Replace(file, before));
    std::wstring command =
        L"\"" + killer + L"\" \"" + Widen(file) + L"\" " + std::to_wstring(number) + L" new-list";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(killer.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(code, 9u);  // it ended itself at that step

    std::string bytes;
    ASSERT_FALSE(files.Read(file, bytes));
    EXPECT_EQ(bytes, step == Step::kMoved ? std::string("new-list") : before);
    ASSERT_FALSE(files.Replace(file, "third"));
    ASSERT_FALSE(files.Read(file, bytes));
    EXPECT_EQ(bytes, "third");
    EXPECT_FALSE(files.Exists(file + ".new"));
  }
  files.Remove(file);
  RemoveDirectoryW(Widen(folder).c_str());
}

// Another copy of the program reads the file (sharing it as the program's reads do) just when
// this one moves its new text over it: the move waits for the read to end instead of failing.
TEST(WinFiles, AReplaceWaitsForAReaderThatHoldsTheFileForAMoment) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::string file = Narrow(temp) + "Tavik 读者 " + std::to_string(GetCurrentProcessId());
  WinFiles files;
  ASSERT_FALSE(files.Replace(file, "old"));
  HANDLE reader =
      CreateFileW(Widen(file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  std::thread done_reading([reader] {
    Sleep(100);
    CloseHandle(reader);
  });
  const auto failure = files.Replace(file, "new");
  done_reading.join();
  EXPECT_FALSE(failure) << failure->reason;
  std::string bytes;
  ASSERT_FALSE(files.Read(file, bytes));
  EXPECT_EQ(bytes, "new");
  EXPECT_FALSE(files.Exists(file + ".new"));
  files.Remove(file);
}

// The claim is a named mutex: held until the copy that holds it ends, however it ends.
TEST(WinSession, TheFirstClaimHoldsUntilItsHolderEnds) {
  {
    WinSession first;
    WinSession second;
    EXPECT_TRUE(first.ClaimInstance());
    EXPECT_TRUE(first.ClaimInstance());  // asking again changes nothing
    EXPECT_FALSE(second.ClaimInstance());
  }
  WinSession later;
  EXPECT_TRUE(later.ClaimInstance());

  const BootStamp boot = later.Boot();
  EXPECT_FALSE(boot.logon.empty());
  EXPECT_GT(boot.started, 0);
  EXPECT_TRUE(SameBoot(boot, WinSession().Boot()));
}

// The formats are read once and kept (the reminder scan asks every second); Refresh, on
// WM_SETTINGCHANGE, has a change of the user's settings read.
TEST(UserLocaleSettings, KeepsTheFormatsUntilRefreshed) {
  UserLocaleSettings locale;
  const std::string before = locale.Formats().short_date;
  ASSERT_FALSE(before.empty());
  wchar_t saved[128];
  ASSERT_GT(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SSHORTDATE, saved, 128), 1);
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, L"dd..MM..yyyy"));
  EXPECT_EQ(locale.Formats().short_date, before);
  locale.Refresh();
  EXPECT_EQ(locale.Formats().short_date, "dd..MM..yyyy");
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, saved);
}

// The file dialog, the chime and the themed buttons are loaded at their first use, from the
// system folder.
TEST(SystemLibrary, FindsFunctionsOfSystemLibrariesAndNothingElse) {
  EXPECT_NE(SystemProcAddress(L"comdlg32.dll", "GetOpenFileNameW"), nullptr);
  EXPECT_NE(SystemProcAddress(L"winmm.dll", "PlaySoundW"), nullptr);
  for (const char* name :
       {"OpenThemeData", "CloseThemeData", "IsThemeBackgroundPartiallyTransparent",
        "DrawThemeParentBackground", "DrawThemeBackground", "GetThemeBackgroundContentRect"}) {
    EXPECT_NE(SystemProcAddress(L"uxtheme.dll", name), nullptr) << name;
  }
  EXPECT_EQ(SystemProcAddress(L"winmm.dll", "NoSuchFunction"), nullptr);
  EXPECT_EQ(SystemProcAddress(L"no_such_library.dll", "PlaySoundW"), nullptr);
}

// What ShellOpen asks of the shell, as a recording stand-in for ShellExecuteExW takes it; the
// test waits for each call.
struct ShellCall {
  std::wstring verb, file, parameters, folder;
  int show = 0;
  ULONG mask = 0;
};
std::vector<ShellCall> shell_calls;
HANDLE shell_called = CreateEventW(nullptr, FALSE, FALSE, nullptr);
DWORD shell_answer = ERROR_SUCCESS;  // what the stand-in fails with

BOOL WINAPI RecordShellCall(SHELLEXECUTEINFOW* info) {
  const auto text = [](const wchar_t* s) { return std::wstring(s != nullptr ? s : L""); };
  shell_calls.push_back({text(info->lpVerb), text(info->lpFile), text(info->lpParameters),
                         text(info->lpDirectory), info->nShow, info->fMask});
  // Read before the caller hears of the call: it may set the next call's answer at once.
  const DWORD answer = shell_answer;
  SetEvent(shell_called);
  SetLastError(answer);
  return answer == ERROR_SUCCESS;
}

// The verb ("runas" for an administrator), the show command, the program split from its
// arguments with its own folder: what Windows needs for these cannot be seen under Wine, so the
// call itself is pinned. The shell's own error box is turned off.
TEST(ShellOpen, AsksTheShellWithTheEntrysChoicesAndTheSplitTarget) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::string folder =
      Narrow(temp) + "tavik 打开 " + std::to_string(GetCurrentProcessId());
  WinFiles files;
  files.CreateFolder(folder);
  const std::string program = folder + "\\app 1.exe";
  ASSERT_FALSE(files.Replace(program, "MZ"));

  ShellOpen shell;
  shell.execute = &RecordShellCall;
  shell_calls.clear();
  const struct {
    OpenRequest request;
    ShellCall expected;
  } cases[] = {
      {{.file = '"' + program + "\" -x \"a b\"", .split = true, .show = WindowShow::kMaximised,
        .as_admin = true},
       {L"runas", Widen(program), L"-x \"a b\"", Widen(folder), SW_SHOWMAXIMIZED}},
      {{.file = program + " --y", .split = true, .show = WindowShow::kMinimised},
       {L"open", Widen(program), L"--y", Widen(folder), SW_SHOWMINNOACTIVE}},
      {{.file = "C:\\windows\\system32\\rundll32.exe",
        .parameters = "shell32.dll,Control_RunDLL "},
       {L"open", L"C:\\windows\\system32\\rundll32.exe", L"shell32.dll,Control_RunDLL ", L"",
        SW_SHOWNORMAL}},
      {{.file = "http://example.com/a b", .split = true},
       {L"open", L"http://example.com/a b", L"", L"", SW_SHOWNORMAL}},
  };
  for (const auto& c : cases) {
    shell.Open(c.request);
    ASSERT_EQ(WaitForSingleObject(shell_called, 10000), WAIT_OBJECT_0) << c.request.file;
    const ShellCall& call = shell_calls.back();
    EXPECT_EQ(call.verb, c.expected.verb);
    EXPECT_EQ(call.file, c.expected.file);
    EXPECT_EQ(call.parameters, c.expected.parameters);
    EXPECT_EQ(call.folder, c.expected.folder);
    EXPECT_EQ(call.show, c.expected.show);
    EXPECT_NE(call.mask & SEE_MASK_FLAG_NO_UI, 0u);
  }
  files.Remove(program);
  RemoveDirectoryW(Widen(folder).c_str());
}

// A failure comes back to the window's thread as a message that names what was opened and the
// system's reason; the user's no to the administrator's prompt is no failure.
TEST(ShellOpen, AFailureComesBackToTheWindowsThread) {
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  ShellOpen shell;
  shell.execute = &RecordShellCall;
  shell.SetWindow(window);
  shell_answer = ERROR_CANCELLED;
  shell.Open({.file = "C:\\declined.exe", .as_admin = true});
  ASSERT_EQ(WaitForSingleObject(shell_called, 10000), WAIT_OBJECT_0);
  shell_answer = ERROR_FILE_NOT_FOUND;
  shell.Open({.file = "\"C:\\x\\app.exe\" --profile work", .split = true});
  MSG message{};
  ASSERT_TRUE(WaitUntilMessage(window, kOpenFailedMessage, message));
  const std::unique_ptr<OpenFailure> failure = TakeOpenFailure(message.lParam);
  EXPECT_EQ(failure->file, "C:\\x\\app.exe");
  EXPECT_EQ(failure->reason, SystemErrorText(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(failure->reason.empty());
  shell_answer = ERROR_SUCCESS;
  DestroyWindow(window);
}

// The built-in program actions start files that exist, where the system's folders say.
TEST(WinSystemFolders, HoldTheProgramsOfTheBuiltInActions) {
  struct : Shell {
    void Open(const OpenRequest& request) override { opened.push_back(request.file); }
    std::vector<std::string> opened;
  } shell;
  struct : MainWindowPort {
    void DisableSystemClose() override {}
    void ShowMainWindow() override {}
    void StartTickAt(const LocalTime&) override {}
    void StartSaveTimer(int) override {}
    void StopTimers() override {}
  } window;
  struct : HideActions {
    void HideWindows(int) override {}
    void RestoreWindows() override {}
    bool Holds(int) const override { return false; }
  } hiding;
  WinSystemFolders folders;
  ReportList list{2};
  GlobalAtoms atoms;
  WindowHotkeys hotkeys;
  const HotkeyTable table(list, atoms, hotkeys);
  DesktopWindows desktop;
  WinFiles files;
  HotkeyDispatch dispatch(list, table, {shell, folders, window, hiding, desktop, files});
  for (const char* action : {"资源管理器", "记事本", "注册表", "计算器", "控制面板"}) {
    dispatch.RunTarget(action);
  }
  ASSERT_EQ(shell.opened.size(), 5u);
  // Wine has no calculator; it lies in the system folder beside Notepad on Windows.
  const std::string notepad = shell.opened[1];
  ASSERT_GT(notepad.size(), 11u);
  EXPECT_EQ(shell.opened[3], notepad.substr(0, notepad.size() - 11) + "calc.exe");
  shell.opened.erase(shell.opened.begin() + 3);
  for (const std::string& file : shell.opened) {
    const DWORD attributes = GetFileAttributesW(Widen(file).c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES &&
                (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        << file;
  }
}

// The side of an icon frame as stored: a bitmap's header, or a PNG's (its width, big-endian,
// after the signature and the IHDR chunk's length and type); 0 for neither.
int FrameSide(const BYTE* bits, DWORD size) {
  static constexpr BYTE kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= 24 && std::equal(std::begin(kPng), std::end(kPng), bits)) {
    return bits[16] << 24 | bits[17] << 16 | bits[18] << 8 | bits[19];
  }
  if (size >= sizeof(BITMAPINFOHEADER)) return reinterpret_cast<const BITMAPINFOHEADER*>(bits)->biWidth;
  return 0;
}

// The program's icon resources, as Windows picks a frame from them: at each size the program
// asks for at 100 to 200 % (the tabs', the buttons', the window's, the notification area's)
// there is a frame of exactly that size, never a smaller one to stretch; and each frame, a
// bitmap or PNG-compressed, makes an icon of that size with the picture in it.
TEST(ProgramIcons, EveryIconHasAFrameOfEachSizeItIsShownAt) {
  // A Unix path: under Wine it is a path on the current drive, which maps the root.
  std::wstring exe = Widen(TAVIK_EXE);
  std::replace(exe.begin(), exe.end(), L'/', L'\\');
  HMODULE program = LoadLibraryExW(exe.c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr) << TAVIK_EXE;
  const std::vector<int> small{16, 20, 24, 32};
  const std::vector<int> large{32, 40, 48, 64};
  const struct {
    int id;
    std::vector<int> sizes;
  } icons[] = {
      {IDI_TAVIK, {16, 20, 24, 32, 40, 48, 64}},
      {IDI_PAGE0, small},
      {IDI_PAGE4, small},
      {IDI_ADD, small},
      {IDI_DESK, large},
  };
  for (const auto& icon : icons) {
    HRSRC group = FindResourceW(program, MAKEINTRESOURCEW(icon.id), MAKEINTRESOURCEW(14));
    ASSERT_NE(group, nullptr) << icon.id;  // RT_GROUP_ICON
    auto* directory = static_cast<BYTE*>(LockResource(LoadResource(program, group)));
    for (const int size : icon.sizes) {
      SCOPED_TRACE("icon " + std::to_string(icon.id) + " at " + std::to_string(size));
      const int frame = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
      HRSRC image = FindResourceW(program, MAKEINTRESOURCEW(frame), MAKEINTRESOURCEW(3));
      ASSERT_NE(image, nullptr);  // RT_ICON
      auto* bits = static_cast<BYTE*>(LockResource(LoadResource(program, image)));
      const DWORD bytes = SizeofResource(program, image);
      EXPECT_EQ(FrameSide(bits, bytes), size);
      // The frame as the system reads it, at its own size.
      HICON made = CreateIconFromResourceEx(bits, bytes, TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
      ASSERT_NE(made, nullptr);
      ICONINFO info{};
      ASSERT_TRUE(GetIconInfo(made, &info));
      BITMAP colour{};
      GetObjectW(info.hbmColor, sizeof colour, &colour);
      EXPECT_EQ(colour.bmWidth, size);
      EXPECT_EQ(colour.bmHeight, size);
      // Drawn on white, the picture covers more than an eighth of the square.
      BITMAPINFO format{};
      format.bmiHeader = {sizeof format.bmiHeader, size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
      void* pixels = nullptr;
      HBITMAP canvas = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
      ASSERT_NE(canvas, nullptr);
      HDC dc = CreateCompatibleDC(nullptr);
      const HGDIOBJ old = SelectObject(dc, canvas);
      const RECT all{0, 0, size, size};
      FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      DrawIconEx(dc, 0, 0, made, size, size, 0, nullptr, DI_NORMAL);
      GdiFlush();
      const auto* drawn = static_cast<const DWORD*>(pixels);
      const auto covered = std::count_if(drawn, drawn + size * size,
                                         [](DWORD p) { return (p & 0xFFFFFF) != 0xFFFFFF; });
      EXPECT_GT(covered * 8, size * size);
      SelectObject(dc, old);
      DeleteDC(dc);
      DeleteObject(canvas);
      DeleteObject(info.hbmColor);
      DeleteObject(info.hbmMask);
      DestroyIcon(made);
    }
  }
  FreeLibrary(program);
}

// The size the system asks for follows the DPI.
TEST(ProgramIcons, SmallAndLargeSizesFollowTheDpi) {
  EXPECT_EQ(IconPixels(IconSize::kSmall, 96),
            GetSystemMetrics(SM_CXSMICON) * 96 / static_cast<int>(WindowDpi(nullptr)));
  EXPECT_EQ(IconPixels(IconSize::kSmall, 192), 2 * IconPixels(IconSize::kSmall, 96));
  EXPECT_EQ(IconPixels(IconSize::kLarge, 144), IconPixels(IconSize::kLarge, 96) * 3 / 2);
  EXPECT_EQ(IconPixels(IconSize::kSmall, 0), GetSystemMetrics(SM_CXSMICON));
}

}  // namespace
}  // namespace tavik::win32
