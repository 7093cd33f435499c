// The shell.
#pragma once

#include <string>

namespace tavik {

// How the window of a started program shows.
enum class WindowShow { kNormal, kMinimised, kMaximised };

// What the shell is asked to open.
struct OpenRequest {
  std::string file{};        // a program, document, folder or address
  std::string parameters{};  // the program's arguments
  // `file` is a target as the user wrote it, perhaps with arguments: the program and its
  // arguments are told apart when it is opened (SplitTarget, base/launch.h), and the program
  // starts in its own folder.
  bool split = false;
  WindowShow show = WindowShow::kNormal;
  bool as_admin = false;  // the verb "runas" instead of "open"
};

// The shell's "open" verb.
class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a file, folder or address, or starts a program, without waiting for it. A failure is
  // reported later, on the program's own thread, by TTavikHotKeyForm::OpenFailed.
  virtual void Open(const OpenRequest& request) = 0;
};

}  // namespace tavik
