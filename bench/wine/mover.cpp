// Moves a caret and a window of its own 100 times a second, as a user who types and a program
// that animates its window do, so that bench/wine_wakeups.sh can count how often TavikHotkey
// wakes up meanwhile. The window lies at the screen's bottom left, clear of TavikHotkey's.
//   mover SECONDS [front]
// Without "front" the window shows without being activated (another program stays in front);
// with it, it comes to the front. Prints "moves N" (caret and window moved N times each) at the
// end.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

double NowMs() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mover SECONDS [front]\n");
    return 2;
  }
  const double seconds = std::stod(argv[1]);
  const bool front = argc > 2 && std::string(argv[2]) == "front";

  WNDCLASSW wc{};
  wc.lpfnWndProc = &Procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = L"TavikBenchMover";
  if (RegisterClassW(&wc) == 0) return 1;
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"mover", WS_OVERLAPPEDWINDOW, 20, 760, 320,
                                200, nullptr, nullptr, wc.hInstance, nullptr);
  if (window == nullptr) return 1;
  // Away from TavikHotkey's windows: under Wine (X11 without a compositor) a window moved over
  // another one makes the other repaint what it uncovered, which is no part of this measure.
  ShowWindow(window, front ? SW_SHOW : SW_SHOWNOACTIVATE);
  if (front) {
    SetForegroundWindow(window);
    SetFocus(window);  // a caret of the window with the focus, as a text editor's
  }
  CreateCaret(window, nullptr, 2, 16);
  ShowCaret(window);

  // Every 10 ms on a fixed schedule, whatever each round took.
  const double begin = NowMs();
  int moves = 0;
  for (double next = begin; next - begin < seconds * 1000.0; next += 10.0) {
    SetCaretPos(10 + moves % 200, 20);
    SetWindowPos(window, nullptr, 20 + moves % 2, 760, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ++moves;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    const double wait = next + 10.0 - NowMs();
    if (wait > 0) Sleep(static_cast<DWORD>(wait));
  }
  std::printf("moves %d\n", moves);
  DestroyCaret();
  DestroyWindow(window);
  return 0;
}
