#include "icons.h"

#include "resource_ids.h"
#include "window.h"

namespace tavik::win32 {

int IconPixels(IconSize size, UINT dpi) {
  const int metric = size == IconSize::kSmall ? SM_CXSMICON : SM_CXICON;
  if (dpi == 0) return GetSystemMetrics(metric);
  // Windows 10 1607 and later give the metric at any DPI; before, the system's is scaled.
  using ForDpiFn = int(WINAPI*)(int, UINT);
  static const auto for_dpi = reinterpret_cast<ForDpiFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
  if (for_dpi != nullptr) return for_dpi(metric, dpi);
  return MulDiv(GetSystemMetrics(metric), static_cast<int>(dpi),
                static_cast<int>(WindowDpi(nullptr)));
}

HICON LoadIconAt(int resource, int pixels) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource),
                                       IMAGE_ICON, pixels, pixels, 0));
}

HICON ProgramIcon(IconSize size, UINT dpi) {
  return LoadIconAt(IDI_TAVIK, IconPixels(size, dpi));
}

}  // namespace tavik::win32
