// Program entry: the adapters, the main window, the message loop.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "adapters.h"
#include "control_ids.h"
#include "main_window.h"
#include "text.h"

namespace {

std::string ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return tavik::win32::Narrow(path);
    }
    path.resize(path.size() * 2);
  }
}

std::vector<std::string> Arguments() {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(tavik::win32::Narrow(argv[i]));
  LocalFree(argv);
  return args;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_DATE_CLASSES |
                                                     ICC_HOTKEY_CLASS | ICC_TAB_CLASSES |
                                                     ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  tavik::win32::Adapters adapters;
  tavik::win32::MainWindow window(adapters);
  // The clock exists before the main window is first shown, which shows it.
  if (!adapters.clock.Create(instance) || !window.Create(ExecutablePath(), Arguments(), show)) {
    // A window without all of its controls would look fine and do nothing: say so and stop.
    MessageBoxW(nullptr,
                L"\u65E0\u6CD5\u521B\u5EFA\u4E3B\u7A97\u53E3\uFF0C\u7A0B\u5E8F\u4E0D\u80FD\u8FD0"
                L"\u884C\u3002",
                TAVIK_MAIN_TITLE, MB_OK | MB_ICONERROR);  // 无法创建主窗口，程序不能运行。
    return 1;
  }

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (window.PreTranslate(message)) continue;
    if (window.hwnd() != nullptr && IsDialogMessageW(window.hwnd(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
