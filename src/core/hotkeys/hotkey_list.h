// The hotkey page's handlers: adding, changing, deleting, switching entries on and off, and the
// hotkeys of the actions set on the hide-keys and options pages.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/report_list.h"
#include "hotkeys/actions.h"
#include "hotkeys/hotkey_table.h"
#include "ports/dialogs.h"
#include "ports/hotkeys.h"
#include "ports/system.h"

namespace tavik {

inline constexpr char kNoFileOrKey[] = "未添加文件或未设快捷键";
inline constexpr char kRegisterFailed[] =
    "注册热键失败,可能此快捷键已有,\n或缺少控制键[CTRL,ALT,SHIFT]!";
inline constexpr char kSelectFirst[] = "请先选择一项！";
inline constexpr char kListFull[] = "热键列表已满，最多只能有256项热键。";

// Captions of the tray menu item that disables and enables all hotkeys.
inline constexpr char kDisableAllCaption[] = "失效(&N)";
inline constexpr char kEnableAllCaption[] = "生效(&Y)";

// The actions whose hotkeys have a capture field of their own, in the order of the fields
// HideAllHotKey, HideActiveHotKey, HideTitleHotKey, HideClassHotKey, MyHotKey.
inline constexpr std::array<const char*, 5> kFieldTargets = {
    ActionName(Action::kHideAll), ActionName(Action::kHideActive), ActionName(Action::kHideTitle),
    ActionName(Action::kHideClass), ActionName(Action::kShowMain)};

class HotkeyList {
 public:
  HotkeyList(ReportList& list, AtomTable& atoms, HotkeyRegistrar& registrar, Dialogs& dialogs)
      : table(list, atoms, registrar), list_(list), dialogs_(dialogs) {}

  // Gives `target` the hotkey: changes the target's entry, or adds one. Reports a failure.
  void SetActionHotKey(const std::string& hotkey_text, const std::string& target);

  // "添加": `hotkey_text` is what the capture field holds, `target` the target box's text.
  void AddBtnClick(const std::string& hotkey_text, const std::string& target);
  // "删除" with the selected entry, if any.
  void DelBtnClick(std::optional<std::size_t> selected);
  // "失效/生效" and the tray item: withdraw all hotkeys, or register them all again.
  void EffectBtnClick();
  void N3Click() { EffectBtnClick(); }
  // The check box of an entry was switched.
  void ListView1Change(std::size_t index, bool checked);
  // "应用" on the options page, with the text of MyHotKey.
  void SpeedButton4Click(const std::string& hotkey_text);
  // "应用" on the hide-keys page, with the texts of its four fields in their order.
  void ApplyBtbClick(const std::array<std::string, 4>& hotkey_texts);

  // The hotkey texts the five capture fields show, in the order of kFieldTargets; nullopt
  // where no entry has that target (the field keeps its value). The lowest entry wins.
  std::array<std::optional<std::string>, 5> CaptureFieldTexts() const;

  const char* N3Caption() const { return enabled_ ? kDisableAllCaption : kEnableAllCaption; }

  HotkeyTable table;

 private:
  ReportList& list_;
  Dialogs& dialogs_;
  bool enabled_ = true;
};

}  // namespace tavik
