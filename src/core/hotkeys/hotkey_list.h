// The hotkey page's handlers: adding, changing, deleting, switching entries on and off, and the
// hotkeys of the actions set on the hide-keys and options pages.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/report_list.h"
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

// Hotkey texts whose registration did not take, gathered so that one box names them all.
class RefusedHotkeys {
 public:
  void Note(HotkeyTable::Refusal refusal, const std::string& hotkey_text);
  bool empty() const { return elsewhere_.empty() && reasons_.empty(); }
  // The texts that another program holds, in the order they came.
  const std::vector<std::string>& Elsewhere() const { return elsewhere_; }
  // One paragraph for each reason, the combinations that another program holds first; with
  // `retry_hint` a last line says how to register them once the other program lets go.
  std::string Message(bool retry_hint) const;

 private:
  std::vector<std::string> elsewhere_;
  std::vector<std::pair<HotkeyTable::Refusal, std::string>> reasons_;
};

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
  // "属性" (the button, or the list's context menu): the choices of the selected entry, for its
  // dialog; nullopt, after "请先选择一项！", when no entry is selected.
  std::optional<LaunchOptions> PropertiesBtnClick(std::optional<std::size_t> selected);
  // The dialog was confirmed for the entry that stood at `index` with `cells` when it opened:
  // the entry takes the choices, wherever the list has moved it meanwhile.
  void SetLaunchOptions(std::size_t index, const std::vector<std::string>& cells,
                        const LaunchOptions& options);
  // "失效/生效" and the tray item: withdraw all hotkeys, or register them all again; the entries
  // that can't be registered show unticked, and one box names them.
  void EffectBtnClick();
  void N3Click() { EffectBtnClick(); }
  // The check box of an entry was switched. An entry ticked whose registration fails shows
  // unticked and a box says why.
  void ListView1Change(std::size_t index, bool checked);
  // At start: registers every ticked entry; an entry that can't be registered shows unticked.
  // The refusals, for the box that names them.
  RefusedHotkeys RegisterTicked();
  // "应用" on the options page, with the text of MyHotKey. A refusal is said in one box; the
  // field then shows the hotkey in force again.
  void SpeedButton4Click(const std::string& hotkey_text);
  // "应用" on the hide-keys page, with the texts of its four fields in their order. The refusals
  // are said together in one box; their fields then show the hotkeys in force again.
  void ApplyBtbClick(const std::array<std::string, 4>& hotkey_texts);

  // The user turned to the hide-keys or the options page: each capture field takes the hotkey
  // text of its target's entry, the lowest one where several have that target; a field whose
  // target has no entry keeps its text.
  void FillCaptureFields();
  // The user set capture field `field` (in the order of kFieldTargets) to a combination.
  void CaptureFieldChange(std::size_t field, const std::string& hotkey_text);

  const char* N3Caption() const { return enabled_ ? kDisableAllCaption : kEnableAllCaption; }
  // Whether the hotkeys are in force, as "失效/生效" leaves them; set at start as the user left
  // it in the previous run.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  HotkeyTable table;
  // The hotkey texts the five capture fields hold, in the order of kFieldTargets.
  std::array<std::string, 5> CaptureFields;
  // Runs after the capture fields changed.
  std::function<void()> fields_changed;

 private:
  // Gives `target` the hotkey (see SetActionHotKey) and notes a refusal instead of saying it.
  void SetActionHotKey(const std::string& hotkey_text, const std::string& target,
                       RefusedHotkeys& refused);
  // The entry's registration as its check box now asks; a tick that is refused unticks it and
  // marks it refused. What the refusal was (kNone for none).
  HotkeyTable::Refusal Follow(std::size_t index);
  // The fields' way of "应用": one box for what was refused, the fields back to the entries.
  void ApplyFields(const std::vector<std::pair<std::string, std::size_t>>& fields);
  void FieldsChanged();

  ReportList& list_;
  Dialogs& dialogs_;
  bool enabled_ = true;
};

}  // namespace tavik
