#include "app/autorun.h"

namespace tavik {

std::string AutorunCommand(const std::string& exe_path) {
  return "\"" + exe_path + "\" /load";
}

void WriteAutorunValue(Registry& registry, Dialogs& dialogs, const std::string& exe_path) {
  const std::string command = AutorunCommand(exe_path);
  std::string error;
  RegistryResult result =
      registry.SetString(RegistryRoot::kLocalMachine, kRunKey, kAutorunValueName, command, error);
  if (result == RegistryResult::kKeyNotOpened) {
    result =
        registry.SetString(RegistryRoot::kCurrentUser, kRunKey, kAutorunValueName, command, error);
  }
  if (result == RegistryResult::kValueNotWritten) dialogs.ShowError(error);
}

void DeleteAutorunValue(Registry& registry) {
  registry.DeleteValue(RegistryRoot::kLocalMachine, kRunKey, kAutorunValueName);
  registry.DeleteValue(RegistryRoot::kCurrentUser, kRunKey, kAutorunValueName);
}

}  // namespace tavik
