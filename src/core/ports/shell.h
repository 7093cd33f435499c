// The shell.
#pragma once

#include <string>

namespace tavik {

// The shell's "open" verb.
class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a file, folder or address, or starts a program with `parameters`. Failures are silent.
  virtual void Open(const std::string& file, const std::string& parameters) = 0;
};

}  // namespace tavik
