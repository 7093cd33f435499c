// Program entry: the adapters, the main window, the message loop.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "adapters.h"
#include "control_ids.h"
#include "main_window.h"
#include "system_library.h"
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

// This thread's COM apartment, single-threaded as the shell wants it for the handlers that
// ShellExecuteW and the file dialog run here; for the life of the windows.
class ComApartment {
 public:
  ComApartment()
      : joined_(
            SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
  }
  ~ComApartment() {
    if (joined_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool joined_;
};

}  // namespace

// The C runtime's start-up, the linker's usual entry point: it prepares the runtime, runs the
// constructors of static objects and calls wWinMain.
extern "C" int WinMainCRTStartup();

// The process's entry point (the linker's -e). Before any code of the runtime or of the program
// runs, libraries are searched for in the system folder only: a library of a Windows name
// lying beside the program (in Downloads, say) or in the current folder is never loaded, also
// not when a system library loads it by name later (the shell's handlers, the sound drivers).
extern "C" int TavikEntry() {
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  SetDllDirectoryW(L"");
  return WinMainCRTStartup();
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  // A program started by a bare name, a file opened by a relative one, is not looked for in the
  // folder the program was started from (Downloads, say): the system folder is the current one.
  // The file dialogs leave it unchanged.
  const std::wstring system_folder = tavik::win32::SystemFolderPath();
  if (!system_folder.empty()) SetCurrentDirectoryW(system_folder.c_str());
  const ComApartment apartment;

  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_DATE_CLASSES |
                                                     ICC_HOTKEY_CLASS | ICC_TAB_CLASSES |
                                                     ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  tavik::win32::Adapters adapters;
  tavik::win32::MainWindow window(adapters);
  if (!window.Create(ExecutablePath(), Arguments(), show)) {
    tavik::win32::ReportNoMainWindow();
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
