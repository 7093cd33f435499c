#include "folder_watch.h"

namespace tavik::win32 {

bool FolderWatch::Start(const std::wstring& folder, HWND window, UINT message) {
  Stop();
  change_ = FindFirstChangeNotificationW(
      folder.c_str(), FALSE,
      FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
  if (change_ == INVALID_HANDLE_VALUE) return false;
  stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  window_ = window;
  message_ = message;
  thread_ =
      stop_ != nullptr ? CreateThread(nullptr, 0, &FolderWatch::Run, this, 0, nullptr) : nullptr;
  if (thread_ == nullptr) {
    Stop();
    return false;
  }
  return true;
}

void FolderWatch::Stop() {
  if (thread_ != nullptr) {
    SetEvent(stop_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  if (stop_ != nullptr) {
    CloseHandle(stop_);
    stop_ = nullptr;
  }
  if (change_ != INVALID_HANDLE_VALUE) {
    FindCloseChangeNotification(change_);
    change_ = INVALID_HANDLE_VALUE;
  }
}

// On the watch's own thread.
DWORD WINAPI FolderWatch::Run(void* self) {
  const auto& watch = *static_cast<const FolderWatch*>(self);
  const HANDLE handles[] = {watch.stop_, watch.change_};
  for (;;) {
    if (WaitForMultipleObjects(2, handles, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return 0;
    // The burst goes on while changes keep coming.
    for (;;) {
      if (!FindNextChangeNotification(watch.change_)) return 0;
      const DWORD next = WaitForMultipleObjects(2, handles, FALSE, kQuietMs);
      if (next == WAIT_TIMEOUT) break;
      if (next != WAIT_OBJECT_0 + 1) return 0;
    }
    PostMessageW(watch.window_, watch.message_, 0, 0);
  }
}

}  // namespace tavik::win32
