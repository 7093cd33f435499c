// The desktop's top-level windows on the window manager.
#pragma once

#include <windows.h>

#include "ports/desktop.h"

namespace tavik::win32 {

HWND ToHwnd(WindowHandle window);
WindowHandle FromHwnd(HWND window);

class DesktopWindows final : public Desktop {
 public:
  WindowHandle FirstWindow() override;
  WindowHandle NextWindow(WindowHandle window) override;
  std::string ClassName(WindowHandle window) override;
  std::string Title(WindowHandle window) override;
  bool IsVisible(WindowHandle window) override;
  void Show(WindowHandle window) override;
  void Hide(WindowHandle window) override;
  WindowHandle Foreground() override;
  void SetForeground(WindowHandle window) override;
  WindowHandle FindTopLevel(const std::string& class_name) override;
  WindowHandle FindChild(WindowHandle parent, const std::string& class_name) override;
  bool IsWindow(WindowHandle window) override;
  std::string Owner(WindowHandle window) override;
};

}  // namespace tavik::win32
