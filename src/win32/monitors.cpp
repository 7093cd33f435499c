#include "monitors.h"

#include "system_library.h"
#include "window.h"

namespace tavik::win32 {
namespace {

BOOL CALLBACK AddMonitor(HMONITOR handle, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{sizeof info, {}, {}, 0};
  if (GetMonitorInfoW(handle, &info)) {
    reinterpret_cast<std::vector<Monitor>*>(list)->push_back(
        {ToScreenRect(info.rcMonitor), ToScreenRect(info.rcWork),
         (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  }
  return TRUE;
}

}  // namespace

std::vector<Monitor> DesktopMonitors() {
  std::vector<Monitor> monitors;
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

HMONITOR PrimaryMonitor() {
  return MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

ScreenRect PrimaryMonitorArea() {
  MONITORINFO info{sizeof info, {}, {}, 0};
  if (GetMonitorInfoW(PrimaryMonitor(), &info)) return ToScreenRect(info.rcMonitor);
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

UINT PrimaryMonitorDpi() {
  // MDT_EFFECTIVE_DPI (0): the DPI that a per-monitor aware window on that monitor is drawn at.
  using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  static const auto get_dpi_for_monitor =
      SystemFunction<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
  UINT x = 0;
  UINT y = 0;
  if (get_dpi_for_monitor != nullptr &&
      SUCCEEDED(get_dpi_for_monitor(PrimaryMonitor(), 0, &x, &y)) && y != 0) {
    return y;
  }
  return WindowDpi(nullptr);
}

}  // namespace tavik::win32
