#include "driver.h"

#include <shellapi.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "driver_detail.h"

namespace e2e {

using namespace detail;

// --- Windows ---------------------------------------------------------------------------------

DWORD WindowPid(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(Valid(hwnd, "WindowPid"), &pid);
  return pid;
}

std::string WindowTitle(HWND hwnd) {
  return Text(hwnd);
}

std::string ClassName(HWND hwnd) {
  return ClassOf(Valid(hwnd, "ClassName"));
}

std::vector<HWND> VisibleTopWindows() {
  std::vector<HWND> found;
  EachWindow(nullptr, [&](HWND hwnd) {
    if (IsWindowVisible(hwnd)) found.push_back(hwnd);
    return true;
  });
  return found;
}

std::vector<HWND> TopWindows(DWORD pid) {
  std::vector<HWND> windows;
  EachWindow(nullptr, [&](HWND hwnd) {
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == pid) windows.push_back(hwnd);
    return true;
  });
  return windows;
}

HWND FindTopWindow(DWORD pid, const std::string& class_name, const std::string& title) {
  for (HWND hwnd : TopWindows(pid)) {
    if (!class_name.empty() && ClassOf(hwnd) != class_name) continue;
    if (!title.empty()) {
      wchar_t caption[512];
      int n = GetWindowTextW(hwnd, caption, 512);
      if (Narrow(std::wstring_view(caption, n > 0 ? n : 0)) != title) continue;
    }
    return hwnd;
  }
  return nullptr;
}

HWND FindControl(HWND top, int id) {
  HWND found = nullptr;
  EachWindow(Valid(top, "FindControl"), [&](HWND hwnd) {
    if (GetDlgCtrlID(hwnd) != id) return true;
    found = hwnd;
    return false;
  });
  return found;
}

bool Enabled(HWND hwnd) {
  return IsWindowEnabled(Valid(hwnd, "Enabled")) != FALSE;
}
bool Visible(HWND hwnd) {
  return IsWindowVisible(Valid(hwnd, "Visible")) != FALSE;
}

HWND FocusedWindow(HWND top) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(Valid(top, "FocusedWindow"), nullptr), &info)) {
    return nullptr;
  }
  return info.hwndFocus;
}

bool BringToFront(HWND top) {
  Valid(top, "BringToFront");
  return WaitUntil([&] {
    if (GetForegroundWindow() == top) return true;
    SetForegroundWindow(top);
    return false;
  });
}

std::string AccessibleName(HWND control) {
  const std::string class_name = ClassOf(Valid(control, "AccessibleName"));
  if (class_name == "Button" || class_name == "SysListView32") return Text(control);
  for (HWND at = GetWindow(control, GW_HWNDPREV); at != nullptr; at = GetWindow(at, GW_HWNDPREV)) {
    if (ClassOf(at) == "Static") return Text(at);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(at, GWL_STYLE));
    if ((style & (WS_GROUP | WS_TABSTOP)) == (WS_GROUP | WS_TABSTOP)) break;
  }
  return {};
}

void SendDpiChanged(HWND window, UINT dpi, const RECT& suggested) {
  RemoteBlock block(Valid(window, "SendDpiChanged"), sizeof suggested);
  block.Write(0, &suggested, sizeof suggested);
  try {
    Send(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), block.Param());
  } catch (const Error&) {
    block.Leak();
    throw;
  }
}

// --- Screenshots -----------------------------------------------------------------------------

namespace {

// True when neither the window nor a visible descendant waits for WM_PAINT.
bool Painted(HWND top) {
  if (GetUpdateRect(top, nullptr, FALSE)) return false;
  bool clean = true;
  EachWindow(top, [&](HWND hwnd) {
    clean = !(IsWindowVisible(hwnd) && GetUpdateRect(hwnd, nullptr, FALSE));
    return clean;
  });
  return clean;
}

// The screen inside `rect` as bottom-up 24-bpp rows; empty on failure.
std::string CaptureScreen(const RECT& rect, BITMAPINFOHEADER& info) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  info = {};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;  // positive: bottom-up, the order BMP files store
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  info.biSizeImage = ((static_cast<DWORD>(width) * 3 + 3) & ~DWORD{3}) * static_cast<DWORD>(height);

  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  bool copied = BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top,
                       SRCCOPY | CAPTUREBLT) != FALSE;
  SelectObject(memory, old);
  std::string pixels(info.biSizeImage, '\0');
  bool read = copied && GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
                                  reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) == height;
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return read ? pixels : std::string();
}

// The window's screen rectangle once the program has painted it and what it painted has
// reached the screen (Wine copies a window's drawing to X a little later, so pictures are taken
// until two agree), as CaptureScreen gives it; empty on failure.
std::string CaptureWindow(HWND hwnd, BITMAPINFOHEADER& info) {
  RECT rect{};
  if (!GetWindowRect(hwnd, &rect)) return {};
  if (rect.right <= rect.left || rect.bottom <= rect.top) return {};
  WaitUntil([&] { return Painted(hwnd); }, 2000);
  std::string pixels = CaptureScreen(rect, info);
  for (int i = 0; i < 25 && !pixels.empty(); ++i) {
    Sleep(40);
    std::string again = CaptureScreen(rect, info);
    if (again == pixels) break;
    pixels = std::move(again);
  }
  return pixels;
}

}  // namespace

std::vector<std::uint32_t> WindowPixels(HWND hwnd) {
  BITMAPINFOHEADER info{};
  const std::string rows = CaptureWindow(Valid(hwnd, "WindowPixels"), info);
  if (rows.empty()) return {};
  const int width = info.biWidth;
  const int height = info.biHeight;
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  std::vector<std::uint32_t> pixels;
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const unsigned char*>(rows.data()) +
                      static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3;
      pixels.push_back(std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0]);
    }
  }
  return pixels;
}

bool SaveWindowBmp(HWND hwnd, const std::wstring& path) {
  BITMAPINFOHEADER info{};
  std::string pixels = CaptureWindow(Valid(hwnd, "SaveWindowBmp"), info);
  if (pixels.empty()) return false;

  BITMAPFILEHEADER file_header{};
  file_header.bfType = 0x4D42;  // "BM"
  file_header.bfOffBits = sizeof file_header + sizeof info;
  file_header.bfSize = file_header.bfOffBits + info.biSizeImage;

  std::wstring target = path;
  if (!target.empty() && target[0] == L'/') target = Widen(ToWindowsPath(Narrow(path)));
  HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, &file_header, sizeof file_header, &written, nullptr) &&
            WriteFile(file, &info, sizeof info, &written, nullptr) &&
            WriteFile(file, pixels.data(), info.biSizeImage, &written, nullptr);
  CloseHandle(file);
  return ok;
}

// --- Notification area -----------------------------------------------------------------------

bool TrayIconPresent(HWND owner) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = owner;
  data.uID = 1;
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

namespace {

constexpr UINT kTrayCallback = WM_USER + 200;

// The callback message's parameters for `event` at `at`, in the form of NOTIFYICON_VERSION_4.
std::pair<WPARAM, LPARAM> TrayParams(UINT event, POINT at) {
  return {MAKEWPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)), MAKELPARAM(event, 1)};
}

POINT Pointer() {
  POINT at{};
  GetCursorPos(&at);
  return at;
}

}  // namespace

void TrayClick(HWND owner, UINT mouse_message) {
  const POINT at = Pointer();
  const auto [w, l] = TrayParams(mouse_message, at);
  PostMessageW(Valid(owner, "TrayClick"), kTrayCallback, w, l);
  const UINT follow = mouse_message == WM_LBUTTONUP   ? NIN_SELECT
                      : mouse_message == WM_RBUTTONUP ? WM_CONTEXTMENU
                                                      : 0;
  if (follow == 0) return;
  const auto [fw, fl] = TrayParams(follow, at);
  PostMessageW(owner, kTrayCallback, fw, fl);
}

void TrayKey(HWND owner, UINT event, POINT at) {
  const auto [w, l] = TrayParams(event, at);
  PostMessageW(Valid(owner, "TrayKey"), kTrayCallback, w, l);
}

void TraySend(HWND owner, UINT mouse_message) {
  const POINT at = Pointer();
  const auto [w, l] = TrayParams(mouse_message, at);
  Send(Valid(owner, "TraySend"), kTrayCallback, w, l);
  if (mouse_message == WM_LBUTTONUP) {
    const auto [fw, fl] = TrayParams(NIN_SELECT, at);
    Send(owner, kTrayCallback, fw, fl);
  }
}

HWND WineTrayIconWindow() {
  HWND tray = FindWindowW(L"__winex11_standalone_tray", nullptr);
  if (tray == nullptr) return nullptr;
  return FindWindowExW(tray, nullptr, L"__winex11_tray_icon", nullptr);
}

}  // namespace e2e
