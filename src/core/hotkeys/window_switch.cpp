#include "hotkeys/window_switch.h"

#include <string>

namespace tavik {
namespace {

// A path as Windows compares it: letter case and the kind of slash do not matter. The system
// folder is one folder under its three names: a 32-bit program that starts
// "C:\Windows\System32\notepad.exe" on 64-bit Windows gets "C:\Windows\SysWOW64\notepad.exe"
// (the file system redirection of WOW64), and reaches the 64-bit one as "...\Sysnative\...".
std::string Folded(std::string_view path) {
  std::string folded(path);
  for (char& c : folded) {
    if (c == '/') c = '\\';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (std::string_view twin : {"\\syswow64\\", "\\sysnative\\"}) {
    const std::size_t at = folded.find(twin);
    if (at != std::string::npos) folded.replace(at, twin.size(), "\\system32\\");
  }
  return folded;
}

bool SamePath(std::string_view a, std::string_view b) {
  return Folded(a) == Folded(b);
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
