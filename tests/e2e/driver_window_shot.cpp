// e2e_window_shot TITLE FILE.bmp: waits (at most 30 s) until a visible top-level window with
// exactly this caption is on screen and has painted, then saves what it shows as a BMP file.
// scripts/run.sh takes the main window's picture with it when no display is at hand.
#include <cstdio>
#include <string>

#include "driver.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: e2e_window_shot TITLE FILE.bmp\n", stderr);
    return 2;
  }
  HWND window = nullptr;
  e2e::WaitUntil(
      [&] {
        window = FindWindowW(nullptr, argv[1]);
        return window != nullptr && IsWindowVisible(window);
      },
      30000);
  if (!window || !IsWindowVisible(window)) {
    std::fprintf(stderr, "e2e_window_shot: no window \"%s\"\n", e2e::Narrow(argv[1]).c_str());
    return 1;
  }
  // The window is listed as soon as it exists; a message it answers shows that its thread has
  // come back to the message loop, i.e. it has made its controls.
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
  if (!e2e::SaveWindowBmp(window, argv[2])) {
    std::fprintf(stderr, "e2e_window_shot: cannot save %s\n", e2e::Narrow(argv[2]).c_str());
    return 1;
  }
  return 0;
}
