#include "hotkeys/window_switch.h"

#include <string>

namespace tavik {
namespace {

// Windows' paths: letter case and the kind of slash do not matter.
bool SamePath(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto fold = [](char c) {
    if (c == '/') return '\\';
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

bool IsProgramsWindow(Desktop& desktop, WindowHandle window, std::string_view program) {
  return window != 0 && desktop.IsAppWindow(window) &&
         SamePath(desktop.ProgramPath(window), program);
}

}  // namespace

SwitchChoice ChooseSwitch(Desktop& desktop, std::string_view program) {
  if (program.empty()) return {};
  const WindowHandle front = desktop.Foreground();
  if (IsProgramsWindow(desktop, front, program) && !desktop.IsMinimised(front)) {
    return {SwitchStep::kMinimise, front};
  }
  for (WindowHandle window = desktop.FirstWindow(); window != 0;
       window = desktop.NextWindow(window)) {
    if (IsProgramsWindow(desktop, window, program)) return {SwitchStep::kActivate, window};
  }
  return {};
}

}  // namespace tavik
