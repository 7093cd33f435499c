// A helper of the window-hiding scenarios: opens one top-level window for each argument
// "CLASS|TITLE", in order, and keeps running until it is killed. An argument that starts with
// '!' makes a window that is never shown, one that starts with '#' a window over the whole
// screen, in front; "--hang" makes the helper stop answering once its windows are up.
#include <windows.h>
// Needs <windows.h> first.
#include <shellapi.h>

#include <string>

namespace {

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

// Registers the class unless this process has already done so (class names ignore case).
bool Register(const std::wstring& class_name) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), class_name.c_str(), &wc)) return true;
  wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = class_name.c_str();
  return RegisterClassExW(&wc) != 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  bool hang = false;
  for (int i = 1; i < count; ++i) {
    std::wstring spec = argv[i];
    if (spec == L"--hang") {
      hang = true;
      continue;
    }
    const bool shown = spec.empty() || spec[0] != L'!';
    const bool full_screen = !spec.empty() && spec[0] == L'#';
    if (!shown || full_screen) spec.erase(0, 1);
    const std::size_t bar = spec.find(L'|');
    const std::wstring class_name = spec.substr(0, bar);
    const std::wstring title = bar == std::wstring::npos ? L"" : spec.substr(bar + 1);
    if (!Register(class_name)) return 2;
    if (full_screen) {
      // A film or a presentation: a window without a frame over the whole screen, in front.
      HWND hwnd = CreateWindowExW(0, class_name.c_str(), title.c_str(), WS_POPUP, 0, 0,
                                  GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                  nullptr, nullptr, instance, nullptr);
      if (hwnd == nullptr) return 3;
      ShowWindow(hwnd, SW_SHOW);
      SetForegroundWindow(hwnd);
      continue;
    }
    HWND hwnd = CreateWindowExW(0, class_name.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, 40 * i,
                                40 * i, 320, 160, nullptr, nullptr, instance, nullptr);
    if (hwnd == nullptr) return 3;
    // Shown without activation: the windows keep their places in z-order once they are up.
    if (shown) ShowWindow(hwnd, SW_SHOWNA);
  }
  LocalFree(argv);

  // A program that has stopped answering: its windows stay up, and no message reaches them.
  if (hang) Sleep(INFINITE);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
