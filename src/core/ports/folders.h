// Where Windows keeps its own programs, and the user's folders.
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
  // The user's own application data folder ("C:\Users\name\AppData\Roaming"). Empty when
  // the system does not say.
  virtual std::string UserAppDataFolder() = 0;
  // The user's temporary folder, in its long form ("C:\Users\name\AppData\Local\Temp").
  // Empty when the system does not say.
  virtual std::string TempFolder() = 0;
};

}  // namespace tavik
