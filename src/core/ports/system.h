// What the program keeps outside itself: global atoms and registry values.
#pragma once

#include <cstdint>
#include <optional>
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
  // The REG_SZ value, or nullopt when the key or the value is missing or can't be read.
  virtual std::optional<std::string> GetString(RegistryRoot root, const std::string& key,
                                               const std::string& name) = 0;
};

// Which run of Windows a moment belongs to: the user's logon session and the time the system
// started (seconds since 1970, UTC), as far as they can be told.
struct BootStamp {
  std::string logon;
  std::int64_t started = 0;
  friend bool operator==(const BootStamp&, const BootStamp&) = default;
};

// The logon session the program runs in.
class Session {
 public:
  virtual ~Session() = default;
  // Claims the session for this copy of the program: true when no other copy holds it. The
  // claim ends with the process, however it ends.
  virtual bool ClaimInstance() = 0;
  virtual BootStamp Boot() = 0;
  // A number no other running copy of the program has (its process id).
  virtual std::uint32_t CopyId() = 0;
};

}  // namespace tavik
