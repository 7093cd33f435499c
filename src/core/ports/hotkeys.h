// The window manager's hotkey table and the keyboard layout's key names.
#pragma once

#include <string>

namespace tavik {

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

}  // namespace tavik
