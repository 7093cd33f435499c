/*
 * Builds the logon command and writes or deletes it in the registry; FormCreate syncs it at every
 * start, so a moved executable renews its path.
 */
#include "app/autorun.h"

namespace tavik {

std::string AutorunCommand(const std::string& exe_path) {
  // The quotes keep a path with spaces in one piece.
  return "\"" + exe_path + "\" /load";
}

void SyncAutorunValue(Registry& registry, Dialogs& dialogs, const std::string& exe_path, bool on) {
  registry.DeleteValue(RegistryRoot::kLocalMachine, kRunKey, kAutorunValueName);
  if (!on) {
    registry.DeleteValue(RegistryRoot::kCurrentUser, kRunKey, kAutorunValueName);
    return;
  }
  std::string error;
  if (registry.SetString(RegistryRoot::kCurrentUser, kRunKey, kAutorunValueName,
                         AutorunCommand(exe_path), error) == RegistryResult::kValueNotWritten) {
    dialogs.ShowError(error);
  }
}

}  // namespace tavik
