// The core's ports on the real Windows API.
#pragma once

#include <windows.h>
// Needs <windows.h> first.
#include <shellapi.h>

#include <memory>
#include <string>

#include "desktop_adapter.h"
#include "ports.h"

namespace tavik::win32 {

// GBK through code page 936, whatever the system's ANSI code page is.
class GbkCodec final : public TextCodec {
 public:
  bool ToGbk(std::string_view utf8, std::string& gbk) const override;
  bool FromGbk(std::string_view gbk, std::string& utf8) const override;
};

// The list files and the journal on the wide file API: a replace is written to a temporary
// file, flushed to the disk, then moved over the old file.
class WinFiles final : public FileSystem {
 public:
  // The steps of a replace, for a test that ends the process between them.
  enum class ReplaceStep { kTempCreated, kTempWritten, kTempFlushed, kTempClosed, kMoved };
  // Runs after each step of a replace; a test sets it.
  void (*after_step)(ReplaceStep) = nullptr;

  std::optional<FileError> Read(const std::string& path, std::string& bytes) override;
  std::optional<FileError> Replace(const std::string& path, std::string_view bytes) override;
  bool Exists(const std::string& path) override;
  bool IsFile(const std::string& path) override;
  void CreateFolder(const std::string& path) override;
  void Remove(const std::string& path) override;
};

class GlobalAtoms final : public AtomTable {
 public:
  std::uint16_t Find(const std::string& name) override;
  std::uint16_t Add(const std::string& name) override;
  void Delete(std::uint16_t atom) override;
};

class WinRegistry final : public Registry {
 public:
  RegistryResult SetString(RegistryRoot root, const std::string& key, const std::string& name,
                           const std::string& value, std::string& error) override;
  void DeleteValue(RegistryRoot root, const std::string& key, const std::string& name) override;
  std::optional<std::string> GetString(RegistryRoot root, const std::string& key,
                                       const std::string& name) override;
};

// The logon session: a named mutex of the session marks the copy that runs first (it dies with
// its process, unlike the global atom); the boot stamp is the logon session's id and the time
// the system started.
class WinSession final : public Session {
 public:
  WinSession() = default;
  WinSession(const WinSession&) = delete;
  WinSession& operator=(const WinSession&) = delete;
  ~WinSession() override;
  bool ClaimInstance() override;
  BootStamp Boot() override;
  std::uint32_t CopyId() override { return GetCurrentProcessId(); }

 private:
  HANDLE mutex_ = nullptr;
};

// Message boxes owned by a window (set once the main window exists).
class MessageBoxes final : public Dialogs {
 public:
  void SetOwner(HWND owner) { owner_ = owner; }
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool Ask(const std::string& text) override;

 private:
  HWND owner_ = nullptr;
};

// Hotkeys registered for one window (set once the main window exists).
class WindowHotkeys final : public HotkeyRegistrar {
 public:
  void SetWindow(HWND window) { window_ = window; }
  bool Register(int id, unsigned modifiers, unsigned key) override;
  void Unregister(int id) override;

 private:
  HWND window_ = nullptr;
};

// Key names from the keyboard layout, asked by scan code.
class LayoutKeyNames final : public KeyNames {
 public:
  std::string LayoutKeyName(unsigned key) const override;
};

// Posted to the window of ShellOpen when an open failed; lParam is an OpenFailure that the
// receiver takes over (TakeOpenFailure).
inline constexpr UINT kOpenFailedMessage = WM_APP + 25;

struct OpenFailure {
  std::string file;    // what was opened: the program, document, folder or address
  std::string reason;  // the system's reason
};
std::unique_ptr<OpenFailure> TakeOpenFailure(LPARAM lparam);

// The shell's "open" ("runas" for an administrator), on a short-lived thread of its own: the
// program goes on at once, and a target is split into its program and arguments there, where a
// disk that does not answer stalls nothing. A failure comes back to the window set here
// (kOpenFailedMessage), for the program's thread to say; the shell's own error box never shows.
class ShellOpen final : public Shell {
 public:
  void SetWindow(HWND window) { window_ = window; }
  void Open(const OpenRequest& request) override;

  // What runs the request; a test puts a recorder here.
  using Execute = BOOL(WINAPI*)(SHELLEXECUTEINFOW*);
  Execute execute = &ShellExecuteExW;

 private:
  HWND window_ = nullptr;
};

// GetSystemDirectoryW and GetWindowsDirectoryW; the user's CSIDL_APPDATA, and GetTempPathW in
// its long form.
class WinSystemFolders final : public SystemFolders {
 public:
  std::string SystemFolder() override;
  std::string WindowsFolder() override;
  std::string UserAppDataFolder() override;
  std::string TempFolder() override;
};

// The system's text for an error code, without its line end.
std::string SystemErrorText(DWORD code);

}  // namespace tavik::win32
