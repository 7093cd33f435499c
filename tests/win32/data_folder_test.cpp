// Where the data lives and who else writes there, on the real API: the user's folders that the
// choice of the data folder asks for, and the change notification of the data folder.
#include <windows.h>

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "adapters.h"
#include "app/data_folder.h"
#include "folder_watch.h"
#include "text.h"

namespace tavik::win32 {
namespace {

constexpr UINT kChanged = WM_APP + 7;

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

TEST(WinSystemFolders, GiveTheUsersApplicationDataAndTheTemporaryFolderInItsLongForm) {
  WinSystemFolders folders;
  const std::string app_data = folders.UserAppDataFolder();
  wchar_t variable[MAX_PATH];
  ASSERT_GT(GetEnvironmentVariableW(L"APPDATA", variable, MAX_PATH), 0u);
  EXPECT_EQ(app_data, Narrow(variable));
  EXPECT_TRUE(IsFolder(app_data)) << app_data;

  const std::string temp = folders.TempFolder();
  ASSERT_TRUE(IsFolder(temp)) << temp;
  // The system may name the folder in its short form; the program's own path is the long one.
  wchar_t short_form[MAX_PATH];
  const DWORD length = GetShortPathNameW(Widen(temp).c_str(), short_form, MAX_PATH);
  ASSERT_GT(length, 0u);
  wchar_t saved[MAX_PATH];
  const DWORD saved_length = GetEnvironmentVariableW(L"TMP", saved, MAX_PATH);
  SetEnvironmentVariableW(L"TMP", short_form);
  const std::string again = folders.TempFolder();
  SetEnvironmentVariableW(L"TMP", saved_length > 0 ? saved : nullptr);
  EXPECT_EQ(again, temp) << Narrow(short_form);

  // A program unpacked there by Explorer is a temporary copy.
  GbkCodec codec;
  WinFiles files;
  const std::string zip = temp + (temp.back() == '\\' ? "" : "\\") + "Temp1_Tavik 工具.zip";
  CreateDirectoryW(Widen(zip).c_str(), nullptr);
  EXPECT_TRUE(
      ChooseDataFolder(files, folders, codec, zip + "\\TavikHotkey.exe", GetCurrentProcessId())
          .temporary);
  RemoveDirectoryW(Widen(zip + "\\data").c_str());
  RemoveDirectoryW(Widen(zip).c_str());
}

// A message-only window that counts the watch's messages.
class Listener {
 public:
  Listener() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Listener::Procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TavikWatchListener";
    RegisterClassW(&wc);
    hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            wc.hInstance, nullptr);
  }
  ~Listener() { DestroyWindow(hwnd_); }
  HWND hwnd() const { return hwnd_; }
  static int count;

  // Handles messages for `ms`, or until `count` reaches `until`.
  static void Pump(DWORD ms, int until = -1) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (count != until && GetTickCount64() < end) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
  }

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == kChanged) ++count;
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }
  HWND hwnd_ = nullptr;
};
int Listener::count = 0;

TEST(FolderWatch, ABurstOfChangesToTheFolderPostsOneMessageAndAStoppedWatchNone) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder =
      std::wstring(temp) + L"tavik-watch-" + std::to_wstring(GetTickCount64());
  const std::wstring beside = folder + L"-new";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(beside.c_str(), nullptr));
  const std::wstring file = folder + L"\\Fav.txt";
  Listener listener;
  ASSERT_NE(listener.hwnd(), nullptr);
  FolderWatch watch;
  ASSERT_TRUE(watch.Start(folder, listener.hwnd(), kChanged));

  // New files moved over the old ones, as the program's writes end, twice, and a second file:
  // one message, once the folder is quiet. Their texts are written outside the folder first: a
  // flush on a busy disk can outlast the quiet time, and the burst would rightly end there.
  WinFiles files;
  const std::pair<std::wstring, std::wstring> moves[] = {
      {beside + L"\\1", file},
      {beside + L"\\2", file},
      {beside + L"\\3", folder + L"\\Settings.ini"}};
  for (const auto& [from, to] : moves) ASSERT_FALSE(files.Replace(Narrow(from), "abc"));
  const ULONGLONG burst_start = GetTickCount64();
  for (const auto& [from, to] : moves) {
    ASSERT_TRUE(MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING));
  }
  const ULONGLONG burst_ms = GetTickCount64() - burst_start;
  Listener::Pump(5000, 1);
  Listener::Pump(4 * FolderWatch::kQuietMs);
  if (burst_ms < FolderWatch::kQuietMs / 2) {
    EXPECT_EQ(Listener::count, 1);
  } else {
    EXPECT_GE(Listener::count, 1) << "the moves took " << burst_ms << " ms";
  }
  const int after_burst = Listener::count;

  // Written in place, as an editor does.
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(handle, "xyz", 3, &written, nullptr);
  CloseHandle(handle);
  Listener::Pump(5000, after_burst + 1);
  EXPECT_GT(Listener::count, after_burst);

  // What was posted before the stop (it is in the queue once the stop returns) is handled;
  // nothing comes after it.
  watch.Stop();
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  const int at_stop = Listener::count;
  ASSERT_FALSE(files.Replace(Narrow(file), "after"));
  Listener::Pump(4 * FolderWatch::kQuietMs);
  EXPECT_EQ(Listener::count, at_stop);

  EXPECT_FALSE(watch.Start(folder + L"\\missing", listener.hwnd(), kChanged));
  for (const wchar_t* name : {L"\\Fav.txt", L"\\Settings.ini"}) {
    DeleteFileW((folder + name).c_str());
  }
  RemoveDirectoryW(folder.c_str());
  RemoveDirectoryW(beside.c_str());
}

}  // namespace
}  // namespace tavik::win32
