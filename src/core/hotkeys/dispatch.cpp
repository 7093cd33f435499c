#include "hotkeys/dispatch.h"

#include "hotkeys/actions.h"
#include "hotkeys/hotkey_table.h"
#include "hotkeys/hotkey_text.h"

namespace tavik {

std::string ModifierText(unsigned modifier_flags) {
  std::string text = ModifierPrefix(MaskOfModifierFlags(modifier_flags));
  // The closing separator goes, to match an entry's modifier part. Without modifiers the text is
  // empty, and pop_back on an empty string is undefined.
  if (!text.empty()) text.pop_back();
  return text;
}

void HotkeyDispatch::WMHotKey(unsigned modifier_flags, unsigned key) {
  const std::string modifiers = ModifierText(modifier_flags);
  // A target may pump messages (a box, a hotkey inside it) and change the list: take each
  // entry's texts afresh and stop where the list now ends.
  for (std::size_t i = 0; i < list_.rows.size(); ++i) {
    const std::string text = list_.rows[i].cells[0];
    if (ModifierPart(text) != modifiers || KeyCodeOfText(text) != key) continue;
    // Runs on a copy, as the row may be moved or erased while the target runs. The loop goes on,
    // so two rows with the same combination both run.
    RunTarget(std::string(list_.rows[i].cells[1]));
  }
}

void HotkeyDispatch::Toggle(bool hidden, int mode) {
  if (hidden) {
    hiding_.RestoreWindows();
  } else {
    hiding_.HideWindows(mode);
  }
}

void HotkeyDispatch::StartSystemProgram(const std::string& folder, const char* file,
                                        const char* parameters) {
  if (folder.empty()) return;
  std::string path = folder;
  if (path.back() != '\\') path += '\\';
  shell_.Open(path + file, parameters);
}

void HotkeyDispatch::RunTarget(const std::string& target) {
  const std::optional<Action> action = ActionOf(target);
  if (!action) {
    shell_.Open(target, "");
    return;
  }
  switch (*action) {
    case Action::kShowMain:
      window_.ShowMainWindow();
      break;
    case Action::kHideAll:
      Toggle(AllHidden(), 0);
      break;
    case Action::kHideActive:
      Toggle(ActiveHidden(), 1);
      break;
    case Action::kHideTitle:
      Toggle(TitleHidden(), 2);
      break;
    case Action::kHideClass:
      Toggle(ClassHidden(), 3);
      break;
    case Action::kExplorer:
      StartSystemProgram(folders_.WindowsFolder(), "explorer.exe", "");
      break;
    case Action::kNotepad:
      StartSystemProgram(folders_.SystemFolder(), "notepad.exe", "");
      break;
    case Action::kRegistryEditor:
      StartSystemProgram(folders_.WindowsFolder(), "regedit.exe", "");
      break;
    case Action::kCalculator:
      StartSystemProgram(folders_.SystemFolder(), "calc.exe", "");
      break;
    case Action::kControlPanel:
      StartSystemProgram(folders_.SystemFolder(), "rundll32.exe", "shell32.dll,Control_RunDLL ");
      break;
  }
}

}  // namespace tavik
