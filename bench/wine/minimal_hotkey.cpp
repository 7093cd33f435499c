// The yardstick of the whole-program benchmarks: the least a Win32 hotkey program can be. One
// window (shown, with its caption, as a program's window is), one hotkey (its atom and
// RegisterHotKey) and a message loop, built with the same flags as
// TavikHotkey.exe. What its hotkey does is chosen by the one argument:
//   notepad   Ctrl+N opens Notepad through the shell, as TavikHotkey's "记事本" action does
//   hideall   Ctrl+F1 hides every visible top-level window (a walk down the z-order first, then
//             a bare loop of ShowWindow(SW_HIDE)); the next press shows them again
//   clock     as notepad, and the window shows the time, drawn anew once a second: the least a
//             program with a desktop clock wakes up for
#include <windows.h>
// Needs <windows.h> first.
#include <shellapi.h>

#include <string_view>
#include <vector>

namespace {

constexpr int kHotkeyId = 1;
bool hide_mode = false;
bool clock_mode = false;
std::vector<HWND> hidden;
HWND last_foreground = nullptr;

void HideAllOrShow(HWND own) {
  if (!hidden.empty()) {
    for (HWND hwnd : hidden) ShowWindow(hwnd, SW_SHOW);
    hidden.clear();
    if (last_foreground != nullptr) SetForegroundWindow(last_foreground);
    return;
  }
  last_foreground = GetForegroundWindow();
  for (HWND hwnd = GetTopWindow(nullptr); hwnd != nullptr; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
    if (hwnd != own && IsWindowVisible(hwnd)) hidden.push_back(hwnd);
  }
  for (HWND hwnd : hidden) ShowWindow(hwnd, SW_HIDE);
}

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_HOTKEY && wparam == kHotkeyId) {
    if (hide_mode) {
      HideAllOrShow(hwnd);
    } else {
      ShellExecuteW(nullptr, L"open", L"notepad", nullptr, nullptr, SW_SHOWNORMAL);
    }
    return 0;
  }
  if (message == WM_TIMER) {
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t text[16];
    const int length = wsprintfW(text, L"%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
    TextOutW(dc, 4, 4, text, length);
    EndPaint(hwnd, &paint);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR command_line, int) {
  hide_mode = std::wstring_view(command_line) == L"hideall";
  clock_mode = std::wstring_view(command_line) == L"clock";
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Procedure;
  wc.hInstance = instance;
  wc.lpszClassName = L"MinimalHotkey";
  if (!RegisterClassExW(&wc)) return 2;
  HWND hwnd =
      CreateWindowExW(0, wc.lpszClassName, L"minimal hotkey", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                      CW_USEDEFAULT, 200, 100, nullptr, nullptr, instance, nullptr);
  if (hwnd == nullptr) return 3;
  ShowWindow(hwnd, SW_SHOWNORMAL);
  const UINT key = hide_mode ? VK_F1 : 'N';
  // As TavikHotkey does for each of its hotkeys: the atom of the hotkey's id, then the key (the
  // bench sees by the atom when the registration is under way).
  GlobalAddAtomW(L"MyHotkey0");
  if (!RegisterHotKey(hwnd, kHotkeyId, MOD_CONTROL | MOD_NOREPEAT, key)) return 4;
  if (clock_mode) SetTimer(hwnd, 1, 1000, nullptr);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
