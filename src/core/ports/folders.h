// Where Windows keeps its own programs.
#pragma once

#include <string>

namespace tavik {

class SystemFolders {
 public:
  virtual ~SystemFolders() = default;
  // The system folder ("C:\Windows\system32"): notepad.exe, calc.exe, rundll32.exe. Empty when
  // the system does not say.
  virtual std::string SystemFolder() = 0;
  // The Windows folder ("C:\Windows"): explorer.exe, regedit.exe. Empty when the system does
  // not say.
  virtual std::string WindowsFolder() = 0;
};

}  // namespace tavik
