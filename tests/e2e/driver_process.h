// The driver: processes, keys, the registry and the atom table.
#pragma once

#include "driver.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// --- The program under test ------------------------------------------------------------------

class Program {
 public:
  // Starts `exe` (Windows or Unix path) with `args` (each quoted as needed) in `workdir`
  // (empty: the driver's current directory). Throws if the process cannot be created.
  explicit Program(const std::string& exe, const std::vector<std::string>& args = {},
                   const std::string& workdir = {});
  // Kills the process if it still runs and waits for it; processes that it started end too
  // (they share a job that is closed here).
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  DWORD Pid() const { return pid_; }
  HANDLE Handle() const { return process_; }

  // The top-level window of this process with exactly this caption, visible or not;
  // nullptr if none appeared in time.
  HWND WaitMainWindow(const std::string& title, int timeout_ms = kWaitMs) const;

  // The process's current folder, as its process parameters hold it ("C:\\windows\\system32\\").
  // Throws if they can't be read.
  std::string CurrentFolder() const;

  bool Exited() const;
  // The exit code, or nullopt if the process still runs after `timeout_ms`.
  std::optional<DWORD> WaitExit(int timeout_ms = kWaitMs) const;
  // Terminates the process (exit code 1) and waits until it is gone.
  void Kill();

 private:
  HANDLE process_ = nullptr;
  HANDLE job_ = nullptr;
  DWORD pid_ = 0;
};

// --- Keyboard --------------------------------------------------------------------------------

// SendInput: presses the virtual keys in order, then releases them in reverse. Reaches the
// program's global hotkeys whatever window is in front. Throws when a window coming to the
// front let go of the held keys at the moment the last one went down (see driver_process.cpp).
void PressKeys(std::initializer_list<WORD> vks);
// SendInput: types the text's characters as Unicode characters (KEYEVENTF_UNICODE), as an input
// method does; they reach the window with the keyboard focus.
void TypeKeys(const std::string& text);

// --- Registry (the view of this process's bitness, as the program sees it) ------------------

std::optional<std::string> RegReadString(HKEY root, const std::string& subkey,
                                         const std::string& name);
void RegWriteString(HKEY root, const std::string& subkey, const std::string& name,
                    const std::string& value);
void RegDeleteValueIfAny(HKEY root, const std::string& subkey, const std::string& name);

// --- Files ---------------------------------------------------------------------------------

// Sets or clears the immutable attribute of a folder (chattr +i, -i): nothing can be made or
// written in it then, also by a program that runs as root, where Wine would ignore the folder's
// permissions. False when it did not take.
bool SetImmutable(const std::string& folder, bool on);

// --- Global atoms and hotkeys (shared with the program through wineserver) -------------------

bool AtomExists(const std::string& name);
// Deletes every reference to the program's atoms, "TavikHotKey" and "MyHotkey0" to
// "MyHotkey255": what a copy that was killed leaves in the atom table.
void DeleteProgramAtoms();
// Whether another program may take the combination (it can't while TavikHotkey holds it): the
// driver registers it for a moment and withdraws it.
bool CombinationFree(UINT modifiers, UINT key);

}  // namespace e2e
