// How an entry starts its program: the choices of its "属性" dialog, and the program and the
// arguments that a target holds.
#pragma once

#include <string>
#include <string_view>

#include "ports/files.h"
#include "ports/shell.h"

namespace tavik {

// An entry's choices; the defaults start it as the shell's "open" always has.
struct LaunchOptions {
  // "已运行时切换到它的窗口": a program already running is brought to the front, or minimised
  // when it is in front already, instead of being started again.
  bool switch_to = false;
  WindowShow show = WindowShow::kNormal;  // "窗口：普通 / 最小化 / 最大化"
  bool as_admin = false;                  // "以管理员身份运行"

  bool IsDefault() const { return *this == LaunchOptions{}; }
  friend bool operator==(const LaunchOptions&, const LaunchOptions&) = default;
};

// A target told apart into what is opened, its arguments and the folder it starts in.
struct SplitTarget {
  std::string file;
  std::string parameters;
  std::string folder;  // the program's own folder; empty where there is none (a folder, an address)
  friend bool operator==(const SplitTarget&, const SplitTarget&) = default;
};

// A target as people paste it from a shortcut: a quoted program followed by its arguments
// ("\"C:\\Program Files\\App\\app.exe\" --profile work"), or the longest leading part that is an
// existing file ("C:\\Tools\\app.exe -x"). A target that exists as it stands, an address, and
// anything else are opened whole.
SplitTarget SplitTargetText(std::string_view target, FileSystem& files);

}  // namespace tavik
