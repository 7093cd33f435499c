// The desktop's top-level windows on the window manager.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "ports/desktop.h"

namespace tavik::win32 {

HWND ToHwnd(WindowHandle window);
WindowHandle FromHwnd(HWND window);

// Whether the window covers its whole monitor, as a film, a game or a presentation does. The
// desktop's own windows, which cover it too, are not counted.
bool CoversItsMonitor(HWND window);

// Whether the window manager keeps the window off the screen though it is visible
// (DWMWA_CLOAKED). A system that can't say (no dwmapi.dll, or one that does not know the
// attribute, as Wine's) is taken to cloak nothing.
bool IsCloaked(HWND window);

// The full path of the program that made the window; empty when it can't be asked.
std::wstring ProgramPathOf(HWND window);

// How long Settle waits for another program to answer, each time it asks, in milliseconds.
inline constexpr UINT kSettleMs = 150;

// The desktop's windows. Another program's window is shown and hidden without waiting for it: a
// program that does not answer (hung, or busy) never stalls this one; it follows when it wakes.
class DesktopWindows final : public Desktop {
 public:
  WindowHandle FirstWindow() override;
  WindowHandle NextWindow(WindowHandle window) override;
  std::string ClassName(WindowHandle window) override;
  std::string Title(WindowHandle window) override;
  bool IsVisible(WindowHandle window) override;
  WindowFacts Facts(WindowHandle window) override;
  void Show(WindowHandle window) override;
  void Hide(WindowHandle window) override;
  bool Settle(WindowHandle window) override;
  bool HigherRights(WindowHandle window) override;
  void Stack(const std::vector<WindowHandle>& top_first) override;
  WindowHandle Foreground() override;
  void SetForeground(WindowHandle window) override;
  WindowHandle FindTopLevel(const std::string& class_name) override;
  WindowHandle FindChild(WindowHandle parent, const std::string& class_name) override;
  bool IsWindow(WindowHandle window) override;
  bool FullScreenInFront() override;
  std::string Owner(WindowHandle window) override;
  std::string ProgramFile(WindowHandle window) override;

 private:
  std::vector<HWND> walk_;  // the windows of the walk under way, top first
  std::size_t next_ = 0;    // the next one's place in it; past its end once it is over
  std::vector<std::pair<DWORD, std::string>> owners_;  // the processes met on the walk
};

}  // namespace tavik::win32
