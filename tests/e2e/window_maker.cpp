// A helper of the scenarios: opens one top-level window for each argument "CLASS|TITLE", in
// order, and keeps running until it is killed. An argument that starts with '!' makes a window
// that is never shown, one that starts with '#' a window over the whole screen, in front, '~' a
// tool window, '^' a window that its program shows again as soon as it is hidden, '%' one whose
// program will not let it be hidden (it takes the hide out of every change of its place);
// "@menu" shows a window of the system's menu class (#32768), "@tooltip=TEXT" a tooltip;
// "@hotkey=MODIFIERS,KEY" (MOD_* flags and a virtual key, in decimal) holds that combination as
// another program's hotkey; "@events=NAME" makes two manual-reset events, NAME.hidden and
// NAME.shown, set while every window of the helper is hidden, or shown, so that a test waits for
// the windows instead of polling them; "--hang" makes the helper stop answering once its
// windows are up.
#include <windows.h>
// Needs <windows.h> first.
#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<HWND> g_windows;
HANDLE g_hidden = nullptr;
HANDLE g_shown = nullptr;

// Sets the events as the windows now are.
void Signal() {
  if (g_hidden == nullptr) return;
  std::size_t visible = 0;
  for (HWND hwnd : g_windows) visible += IsWindowVisible(hwnd) ? 1 : 0;
  if (visible == 0) {
    SetEvent(g_hidden);
  } else {
    ResetEvent(g_hidden);
  }
  if (visible == g_windows.size()) {
    SetEvent(g_shown);
  } else {
    ResetEvent(g_shown);
  }
}

constexpr wchar_t kShowsAgain[] = L"TavikShowsAgain";
constexpr wchar_t kStaysUp[] = L"TavikStaysUp";
constexpr UINT kShowAgain = WM_APP;

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_WINDOWPOSCHANGING && GetPropW(hwnd, kStaysUp) != nullptr) {
    reinterpret_cast<WINDOWPOS*>(lparam)->flags &= ~static_cast<UINT>(SWP_HIDEWINDOW);
  }
  if (message == WM_WINDOWPOSCHANGED) {
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(lparam);
    if ((pos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0) Signal();
    if ((pos->flags & SWP_HIDEWINDOW) != 0 && GetPropW(hwnd, kShowsAgain) != nullptr) {
      PostMessageW(hwnd, kShowAgain, 0, 0);
    }
  }
  if (message == kShowAgain) ShowWindow(hwnd, SW_SHOWNA);
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

// A window of a class of the system's (a menu's, a tooltip's), shown where it does not cover
// the others.
bool ShowSystemWindow(const wchar_t* class_name, const std::wstring& text, int x) {
  HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, class_name, text.c_str(), WS_POPUP,
                              x, 4, 60, 20, nullptr, nullptr, nullptr, nullptr);
  if (hwnd == nullptr) return false;
  ShowWindow(hwnd, SW_SHOWNA);
  return true;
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
    if (spec.rfind(L"@events=", 0) == 0) {
      const std::wstring name = spec.substr(8);
      g_hidden = CreateEventW(nullptr, TRUE, FALSE, (name + L".hidden").c_str());
      g_shown = CreateEventW(nullptr, TRUE, FALSE, (name + L".shown").c_str());
      if (g_hidden == nullptr || g_shown == nullptr) return 5;
      continue;
    }
    if (spec.rfind(L"@hotkey=", 0) == 0) {
      const std::size_t comma = spec.find(L',');
      const UINT modifiers = static_cast<UINT>(std::stoul(spec.substr(8, comma - 8)));
      const UINT key = static_cast<UINT>(std::stoul(spec.substr(comma + 1)));
      // A test that waits for the combination to be taken looks by taking it for a moment
      // itself: a refusal in that moment is tried again.
      bool held = false;
      for (int attempt = 0; attempt < 500 && !held; ++attempt) {
        held = RegisterHotKey(nullptr, i, modifiers, key) != FALSE;
        if (!held) Sleep(10);
      }
      if (!held) return 4;
      continue;
    }
    if (spec == L"--hang") {
      hang = true;
      continue;
    }
    if (spec == L"@menu") {
      if (!ShowSystemWindow(reinterpret_cast<const wchar_t*>(MAKEINTATOM(32768)), L"", 200)) {
        return 6;
      }
      continue;
    }
    if (spec.rfind(L"@tooltip=", 0) == 0) {
      INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
      InitCommonControlsEx(&controls);
      if (!ShowSystemWindow(L"tooltips_class32", spec.substr(9), 300)) return 6;
      continue;
    }
    const wchar_t mark = spec.empty() ? L'\0' : spec[0];
    const bool shown = mark != L'!';
    const bool full_screen = mark == L'#';
    if (std::wstring_view(L"!#~^%").find(mark) != std::wstring_view::npos) spec.erase(0, 1);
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
    HWND hwnd = CreateWindowExW(mark == L'~' ? WS_EX_TOOLWINDOW : 0, class_name.c_str(),
                                title.c_str(), WS_OVERLAPPEDWINDOW, 40 * i, 40 * i, 320, 160,
                                nullptr, nullptr, instance, nullptr);
    if (hwnd == nullptr) return 3;
    if (mark == L'^') SetPropW(hwnd, kShowsAgain, reinterpret_cast<HANDLE>(1));
    if (mark == L'%') SetPropW(hwnd, kStaysUp, reinterpret_cast<HANDLE>(1));
    g_windows.push_back(hwnd);
    // Shown without activation: the windows keep their places in z-order once they are up.
    if (shown) ShowWindow(hwnd, SW_SHOWNA);
  }
  LocalFree(argv);
  Signal();

  // A program that has stopped answering: its windows stay up, and no message reaches them.
  if (hang) Sleep(INFINITE);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
