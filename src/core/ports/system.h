// What the program keeps outside itself: global atoms and registry values.
#pragma once

#include <cstdint>
#include <string>

namespace tavik {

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

}  // namespace tavik
