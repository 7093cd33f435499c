// "已运行时切换到它的窗口": whether a press starts a program, brings its window to the front or
// minimises it.
#pragma once

#include <string_view>

#include "ports/desktop.h"

namespace tavik {

enum class SwitchStep { kStart, kActivate, kMinimise };

struct SwitchChoice {
  SwitchStep step = SwitchStep::kStart;
  WindowHandle window = 0;
  friend bool operator==(const SwitchChoice&, const SwitchChoice&) = default;
};

// What a press does for `program` (a full path): the program's window in front is minimised;
// otherwise its topmost window comes to the front; with no window of it, it starts. Its windows
// are those the taskbar shows for it, minimised ones too.
SwitchChoice ChooseSwitch(Desktop& desktop, std::string_view program);

}  // namespace tavik
