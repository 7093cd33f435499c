// The end of a Windows session (logoff, restart, shutdown). Windows asks every program whether
// the session may end and then tells them it ends; a box opened meanwhile waits on a desktop
// that is going away and holds up the logoff. So during a session end the program's boxes are
// not opened but kept, and the next start shows them.
#pragma once

#include <string>

#include "ports.h"

namespace tavik {

// Where a session end keeps its boxes: the current user's hive, which the user can write while
// logged on, also when the program's data folder (often the very thing that failed) can't be
// written.
inline constexpr char kKeptBoxesKey[] = "Software\\TavikHotkey";
inline constexpr char kKeptBoxesValue[] = "SessionEndBoxes";
// What the next start says before the kept texts.
inline constexpr char kKeptBoxesHeading[] = "上次注销或关机时，本程序没有显示以下提示：";
// After a question that a session end kept: nobody was asked, and it was answered No.
inline constexpr char kKeptQuestionAnswer[] = "\n（当时正在注销或关机，没有询问，按“否”处理。）";

// The program's message and error boxes and its questions, which while quiet are kept instead
// of opened; a question kept is answered No, the answer that changes nothing.
class KeptBoxes final : public Dialogs {
 public:
  KeptBoxes(Dialogs& dialogs, Registry& registry) : dialogs_(dialogs), registry_(registry) {}

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool Ask(const std::string& text) override;

  // A session end begins (quiet) or was called off.
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  bool Quiet() const { return quiet_; }
  // At start: what an earlier session end kept, in one error box, once.
  void ShowKept();

 private:
  // Adds the text to what is kept, at once: Windows may end the process at any moment now.
  void Keep(const std::string& text);

  Dialogs& dialogs_;
  Registry& registry_;
  bool quiet_ = false;
};

// The same ports with other boxes.
Ports WithDialogs(const Ports& ports, Dialogs& dialogs);

}  // namespace tavik
