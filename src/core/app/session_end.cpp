#include "app/session_end.h"

#include <utility>

#include "app/hotkey_form.h"

namespace tavik {

void KeptBoxes::ShowMessage(const std::string& text) {
  if (quiet_) {
    Keep(text);
  } else {
    dialogs_.ShowMessage(text);
  }
}

void KeptBoxes::ShowError(const std::string& text) {
  if (quiet_) {
    Keep(text);
  } else {
    dialogs_.ShowError(text);
  }
}

bool KeptBoxes::Ask(const std::string& text) {
  if (quiet_) {
    Keep(text + kKeptQuestionAnswer);
    return false;
  }
  return dialogs_.Ask(text);
}

void KeptBoxes::Keep(const std::string& text) {
  const std::optional<std::string> kept =
      registry_.GetString(RegistryRoot::kCurrentUser, kKeptBoxesKey, kKeptBoxesValue);
  std::string error;  // nowhere to say it: the session ends
  registry_.SetString(RegistryRoot::kCurrentUser, kKeptBoxesKey, kKeptBoxesValue,
                      kept && !kept->empty() ? *kept + "\n\n" + text : text, error);
}

void KeptBoxes::ShowKept() {
  const std::optional<std::string> kept =
      registry_.GetString(RegistryRoot::kCurrentUser, kKeptBoxesKey, kKeptBoxesValue);
  if (!kept) return;
  // Gone before the box opens: a second copy started meanwhile does not show it again.
  registry_.DeleteValue(RegistryRoot::kCurrentUser, kKeptBoxesKey, kKeptBoxesValue);
  if (!kept->empty()) ShowError(std::string(kKeptBoxesHeading) + "\n\n" + *kept);
}

Ports WithDialogs(const Ports& p, Dialogs& dialogs) {
  return Ports{p.codec, p.files,   p.atoms,       p.registry, dialogs,        p.hotkeys,
               p.shell, p.folders, p.information, p.window,   p.presentation, p.tray,
               p.clock, p.desktop, p.time,        p.locale,   p.session};
}

bool TTavikHotKeyForm::QueryEndSession() {
  // Nothing may hide a window again, fire a reminder's box or open any other box now.
  session_ending_ = true;
  boxes_.SetQuiet(true);
  // A balloon that waits for the icon would come when nobody sees it: kept like a box.
  presentation.BalloonUndelivered();
  // A hidden program asked "save changes?" would ask where nobody can see it: every window is
  // shown before the answer, and what has not been written is written.
  hiding.ShowAllHidden();
  SaveChanged(true);
  return true;
}

void TTavikHotKeyForm::EndSession(bool ending) {
  if (ending) {
    // Also without a question first (a forced end): quiet, and the hidden windows come back.
    session_ending_ = true;
    boxes_.SetQuiet(true);
    presentation.BalloonUndelivered();
    FormDestroy();
    return;
  }
  // Another program called the end off: the program goes on, and the tick that it skipped
  // fires what fell due meanwhile.
  session_ending_ = false;
  boxes_.SetQuiet(false);
  TimeChanged();
  if (std::exchange(check_again_, false)) DataFolderChanged();
}

}  // namespace tavik
