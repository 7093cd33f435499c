#include "hotkeys/dispatch.h"

#include "hotkeys/hotkey_table.h"
#include "hotkeys/hotkey_text.h"

namespace tavik {

std::string ModifierText(unsigned modifier_flags) {
  std::string text;
  if (modifier_flags & kModShift) text += "Shift+";
  if (modifier_flags & kModControl) text += "Ctrl+";
  if (modifier_flags & kModAlt) text += "Alt+";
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
    RunTarget(std::string(list_.rows[i].cells[1]));
  }
}

void HotkeyDispatch::Toggle(bool& hidden, int mode) {
  if (hidden) {
    hiding_.RestoreWindows();
  } else {
    hiding_.HideWindows(mode);
  }
  hidden = !hidden;
}

void HotkeyDispatch::RunTarget(const std::string& target) {
  if (target == "资源管理器") {
    shell_.Open("explorer.exe", "");
  } else if (target == "记事本") {
    shell_.Open("notepad", "");
  } else if (target == "注册表") {
    shell_.Open("regedit", "");
  } else if (target == "计算器") {
    shell_.Open("calc", "");
  } else if (target == "本程序快捷键") {
    window_.ShowMainWindow();
  } else if (target == "隐藏所有窗口") {
    Toggle(AllHidden, 0);
  } else if (target == "隐藏活动窗口") {
    Toggle(ActiveHidden, 1);
  } else if (target == "隐藏指定标题窗口") {
    Toggle(TitleHidden, 2);
  } else if (target == "隐藏指定类型窗口") {
    Toggle(ClassHidden, 3);
  } else if (target == "控制面板") {
    shell_.Open("rundll32.exe", "shell32.dll,Control_RunDLL ");
  } else {
    shell_.Open(target, "");
  }
}

}  // namespace tavik
