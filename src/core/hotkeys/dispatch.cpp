#include "hotkeys/dispatch.h"

#include "hotkeys/actions.h"
#include "hotkeys/window_switch.h"

namespace tavik {

void HotkeyDispatch::WMHotKey(int id) {
  const std::optional<std::size_t> entry = table_.EntryOfId(id);
  if (!entry) return;
  // Copied: a target may pump messages (a box, a hotkey inside it) that change the list.
  const ListRow row = list_.rows[*entry];
  RunTarget(row.cells[1], row.launch);
}

void HotkeyDispatch::Toggle(bool hidden, int mode) {
  if (hidden) {
    ports_.hiding.RestoreWindows();
  } else {
    ports_.hiding.HideWindows(mode);
  }
}

void HotkeyDispatch::StartSystemProgram(const std::string& folder, const char* file,
                                        const char* parameters, const LaunchOptions& options) {
  if (folder.empty()) return;
  std::string path = folder;
  if (path.back() != '\\') path += '\\';
  Launch({.file = path + file, .parameters = parameters}, options);
}

void HotkeyDispatch::Launch(OpenRequest request, const LaunchOptions& options) {
  request.show = options.show;
  request.as_admin = options.as_admin;
  if (options.switch_to) {
    const std::string program =
        request.split ? SplitTargetText(request.file, ports_.files).file : request.file;
    const SwitchChoice choice = ChooseSwitch(ports_.desktop, program);
    if (choice.step == SwitchStep::kMinimise) {
      ports_.desktop.Minimise(choice.window);
      return;
    }
    if (choice.step == SwitchStep::kActivate) {
      ports_.desktop.RestoreToFront(choice.window);
      return;
    }
  }
  ports_.shell.Open(request);
}

void HotkeyDispatch::RunTarget(const std::string& target, const LaunchOptions& options) {
  const std::optional<Action> action = ActionOf(target);
  if (!action) {
    Launch({.file = target, .split = true}, options);
    return;
  }
  SystemFolders& folders = ports_.folders;
  switch (*action) {
    case Action::kShowMain:
      ports_.window.ShowMainWindow();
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
      StartSystemProgram(folders.WindowsFolder(), "explorer.exe", "", options);
      break;
    case Action::kNotepad:
      StartSystemProgram(folders.SystemFolder(), "notepad.exe", "", options);
      break;
    case Action::kRegistryEditor:
      StartSystemProgram(folders.WindowsFolder(), "regedit.exe", "", options);
      break;
    case Action::kCalculator:
      StartSystemProgram(folders.SystemFolder(), "calc.exe", "", options);
      break;
    case Action::kControlPanel:
      StartSystemProgram(folders.SystemFolder(), "rundll32.exe", "shell32.dll,Control_RunDLL ",
                         options);
      break;
  }
}

}  // namespace tavik
