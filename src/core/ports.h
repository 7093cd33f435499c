// The interfaces the core needs from the outside world. The Windows program implements them on
// the real API; the unit tests implement them as fakes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavik {

// Converts between the program's UTF-8 texts and GBK (code page 936), the encoding of the list
// files.
class TextCodec {
 public:
  virtual ~TextCodec() = default;
  // Writes the GBK form of `utf8` into `gbk`; false when a character has no GBK form.
  virtual bool ToGbk(std::string_view utf8, std::string& gbk) const = 0;
  // The UTF-8 form of GBK bytes; bytes that are not valid GBK become a replacement character.
  virtual std::string FromGbk(std::string_view gbk) const = 0;
};

// The desktop's global atom table.
class AtomTable {
 public:
  virtual ~AtomTable() = default;
  // The atom of that name, or 0 when there is none.
  virtual std::uint16_t Find(const std::string& name) = 0;
  // Adds the name (or one more reference to it); 0 on failure.
  virtual std::uint16_t Add(const std::string& name) = 0;
  // Releases one reference.
  virtual void Delete(std::uint16_t atom) = 0;
};

enum class RegistryRoot { kLocalMachine, kCurrentUser };

enum class RegistryResult {
  kOk,
  kKeyNotOpened,     // the key could not be opened or created (as a rule, no right to)
  kValueNotWritten,  // the key opened, but the value could not be set
};

// String values under a registry key.
class Registry {
 public:
  virtual ~Registry() = default;
  // Opens `key` below `root`, creating it if missing, and sets the REG_SZ value. On
  // kValueNotWritten, `error` receives the system's reason.
  virtual RegistryResult SetString(RegistryRoot root, const std::string& key,
                                   const std::string& name, const std::string& value,
                                   std::string& error) = 0;
  // Opens the existing `key` and deletes the value; a missing key or value is no error.
  virtual void DeleteValue(RegistryRoot root, const std::string& key, const std::string& name) = 0;
};

// Modal boxes. Each one runs a nested message loop until the user closes it.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A plain message box: the application's title, the text, an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // The standard error box for a failed file or system operation.
  virtual void ShowError(const std::string& text) = 0;
};

// The window manager's hotkey table, for the main window.
class HotkeyRegistrar {
 public:
  virtual ~HotkeyRegistrar() = default;
  // True when the combination is now registered under `id`.
  virtual bool Register(int id, unsigned modifiers, unsigned key) = 0;
  virtual void Unregister(int id) = 0;
};

// Names of keys that the hotkey text takes from the keyboard layout.
class KeyNames {
 public:
  virtual ~KeyNames() = default;
  // The layout's name of a virtual key; empty when it has none.
  virtual std::string LayoutKeyName(unsigned key) const = 0;
};

// The shell's "open" verb.
class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a file, folder or address, or starts a program with `parameters`. Failures are silent.
  virtual void Open(const std::string& file, const std::string& parameters) = 0;
};

// What the start and shutdown order does to the main window and its companions.
class MainWindowPort {
 public:
  virtual ~MainWindowPort() = default;
  // Greys Close in the system menu: the close box and Alt+F4 then do nothing.
  virtual void DisableSystemClose() = 0;
  // Shows the desktop clock and brings it to the front.
  virtual void ShowClock() = 0;
  // Removes the notification-area icon; harmless when there is none.
  virtual void DeleteTrayIcon() = 0;
  // Shows the main window (restoring it from the notification area) and brings it to the front.
  virtual void ShowMainWindow() = 0;
};

}  // namespace tavik
