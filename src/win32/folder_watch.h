// Tells a window when the files of a folder change (written, made, renamed, deleted): a thread
// of its own waits on the folder's change notification and posts a message to the window, once
// for a burst of changes, when the folder has been quiet for a moment. The window's thread does
// the work; the thread only waits.
#pragma once

#include <windows.h>

#include <string>

namespace tavik::win32 {

class FolderWatch {
 public:
  // A burst of changes is over when none has come for this long: an editor that writes a file
  // in several steps is read once, after its last one.
  static constexpr DWORD kQuietMs = 200;

  FolderWatch() = default;
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;
  ~FolderWatch() { Stop(); }

  // Watches the files in `folder` (not its subfolders) and posts `message` to `window` after
  // each burst of changes. False when the folder can't be watched (it does not exist, the
  // volume offers no notifications); a watch already running is stopped first.
  bool Start(const std::wstring& folder, HWND window, UINT message);
  // Stops the watch; no message is posted once it returns.
  void Stop();

 private:
  static DWORD WINAPI Run(void* self);

  HANDLE change_ = INVALID_HANDLE_VALUE;
  HANDLE stop_ = nullptr;
  HANDLE thread_ = nullptr;
  HWND window_ = nullptr;
  UINT message_ = 0;
};

}  // namespace tavik::win32
