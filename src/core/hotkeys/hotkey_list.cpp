#include "hotkeys/hotkey_list.h"

#include <algorithm>

#include "hotkeys/hotkey_text.h"

namespace tavik {

namespace {

using Refusal = HotkeyTable::Refusal;

// The opening of each reason's paragraph, in the order the box gives them.
constexpr std::pair<Refusal, const char*> kReasons[] = {
    {Refusal::kTakenElsewhere, "以下热键已被其他程序占用，本程序未能注册："},
    {Refusal::kKeptBySystem, "以下热键由 Windows 自己使用，本程序不能注册："},
    {Refusal::kTakenByEntry, "以下热键已由列表中的另一项使用："},
    {Refusal::kNoModifier, "以下热键缺少控制键[CTRL,ALT,SHIFT]："},
    {Refusal::kUnsupportedKey, "本程序不支持以下热键："},
};

void AddOnce(std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& known : texts) {
    if (known == text) return;
  }
  texts.push_back(text);
}

// An empty hotkey text gets a visible placeholder, as otherwise a separator would stand with
// nothing beside it.
std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) {
    if (!joined.empty()) joined += "、";
    joined += text.empty() ? "（空）" : text;
  }
  return joined;
}

}  // namespace

void RefusedHotkeys::Note(Refusal refusal, const std::string& hotkey_text) {
  if (refusal == Refusal::kNone) return;
  if (refusal == Refusal::kTakenElsewhere) {
    AddOnce(elsewhere_, hotkey_text);
    return;
  }
  for (const auto& [reason, text] : reasons_) {
    if (reason == refusal && text == hotkey_text) return;
  }
  reasons_.emplace_back(refusal, hotkey_text);
}

std::string RefusedHotkeys::Message(bool retry_hint) const {
  std::string message;
  const auto paragraph = [&](const std::string& text) {
    if (!message.empty()) message += "\n";
    message += text;
  };
  for (const auto& [reason, opening] : kReasons) {
    std::vector<std::string> texts;
    if (reason == Refusal::kTakenElsewhere) {
      texts = elsewhere_;
    } else {
      for (const auto& [refusal, text] : reasons_) {
        if (refusal == reason) AddOnce(texts, text);
      }
    }
    if (!texts.empty()) paragraph(opening + Joined(texts));
  }
  // A full list is said once and without hotkey texts, however many were turned away for it.
  for (const auto& [refusal, text] : reasons_) {
    if (refusal == Refusal::kListFull) {
      paragraph(kListFull);
      break;
    }
  }
  if (retry_hint && !elsewhere_.empty()) paragraph("那个程序释放它们之后，勾选相应的项即可注册。");
  return message;
}

void HotkeyList::SetActionHotKey(const std::string& hotkey_text, const std::string& target) {
  RefusedHotkeys refused;
  SetActionHotKey(hotkey_text, target, refused);
  if (refused.empty()) return;
  // "添加" and the other callers of this one say it as they always have.
  const bool full = refused.Message(false) == kListFull;
  // Message returns exactly the full-list text only when no other reason was noted, so other cases
  // get the general failure text.
  dialogs_.ShowMessage(full ? kListFull : kRegisterFailed);
}

// Changes the first row that has this target, or appends one when there is none, so a target set
// this way doesn't gain a second row. Refusals are only noted; the caller decides what to show.
void HotkeyList::SetActionHotKey(const std::string& hotkey_text, const std::string& target,
                                 RefusedHotkeys& refused) {
  for (std::size_t i = 0; i < list_.rows.size(); ++i) {
    ListRow& row = list_.rows[i];
    if (row.cells[1] != target) continue;
    if (row.cells[0] == hotkey_text) return;
    std::string previous = row.cells[0];
    // Register is given only the index, so the new text has to be in the row first; the old one is
    // kept for the way back.
    row.cells[0] = hotkey_text;
    const Refusal refusal = table.Register(i);
    if (refusal == Refusal::kNone) {
      // An entry that was refused before works now: it shows ticked again.
      if (row.refused) row.checked = true;
      row.refused = false;
      list_.Changed();
    } else {
      row.cells[0] = std::move(previous);
      refused.Note(refusal, hotkey_text);
    }
    return;
  }
  if (list_.rows.size() >= HotkeyTable::kCapacity) {
    refused.Note(Refusal::kListFull, hotkey_text);
    return;
  }
  list_.AddRow({hotkey_text, target}, true);
  const Refusal refusal = table.Register(list_.rows.size() - 1);
  if (refusal != Refusal::kNone) {
    // The row had to exist for the attempt; a refused one must not stay in the list.
    table.DeleteEntry(list_.rows.size() - 1);
    refused.Note(refusal, hotkey_text);
  }
}

// Brings a row's registration in line with its tick. A refused row loses the tick and is marked
// instead, so a tick still standing after this call means that registration succeeded. The mark is
// cleared first, so it tells of the latest attempt alone.
Refusal HotkeyList::Follow(std::size_t index) {
  ListRow& row = list_.rows[index];
  row.refused = false;
  if (!row.checked) {
    table.UnregisterEntryHotKey(index);
    return Refusal::kNone;
  }
  const Refusal refusal = table.Register(index);
  if (refusal != Refusal::kNone) {
    row.checked = false;
    row.refused = true;
  }
  return refusal;
}

RefusedHotkeys HotkeyList::RegisterTicked() {
  RefusedHotkeys refused;
  for (std::size_t i = 0; i < list_.rows.size(); ++i) {
    // Unticked rows are skipped, so a refusal mark they already carry stays; Follow would clear
    // it.
    if (list_.rows[i].checked) refused.Note(Follow(i), list_.rows[i].cells[0]);
  }
  return refused;
}

void HotkeyList::AddBtnClick(const std::string& hotkey_text, const std::string& target) {
  if (hotkey_text.empty() || target.empty()) {
    dialogs_.ShowMessage(kNoFileOrKey);
    return;
  }
  if (KeyCodeOfText(hotkey_text) == 0) {
    dialogs_.ShowMessage("本程序不支持" + hotkey_text + "热键");
    return;
  }
  SetActionHotKey(hotkey_text, target);
}

void HotkeyList::DelBtnClick(std::optional<std::size_t> selected) {
  if (!selected || *selected >= list_.rows.size()) {
    dialogs_.ShowMessage(kSelectFirst);
    return;
  }
  table.DeleteEntry(*selected);
}

std::optional<LaunchOptions> HotkeyList::PropertiesBtnClick(std::optional<std::size_t> selected) {
  if (!selected || *selected >= list_.rows.size()) {
    dialogs_.ShowMessage(kSelectFirst);
    return std::nullopt;
  }
  return list_.rows[*selected].launch;
}

void HotkeyList::SetLaunchOptions(std::size_t index, const std::vector<std::string>& cells,
                                  const LaunchOptions& options) {
  auto& rows = list_.rows;
  if (index >= rows.size() || rows[index].cells != cells) {
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const ListRow& row) { return row.cells == cells; });
    if (found == rows.end()) return;  // deleted meanwhile
    index = static_cast<std::size_t>(found - rows.begin());
  }
  if (rows[index].launch == options) return;
  rows[index].launch = options;
  list_.Changed();
}

void HotkeyList::EffectBtnClick() {
  // Last to first; the box names the refused entries in list order.
  std::vector<std::pair<Refusal, std::string>> refusals(list_.rows.size());
  // The test decrements the unsigned index: with three rows i is 2, 1, 0, and an empty list never
  // enters the loop.
  for (std::size_t i = list_.rows.size(); i-- > 0;) {
    list_.rows[i].checked = !enabled_;
    refusals[i] = {Follow(i), list_.rows[i].cells[0]};
  }
  enabled_ = !enabled_;
  list_.Changed();
  RefusedHotkeys refused;
  for (const auto& [refusal, text] : refusals) refused.Note(refusal, text);
  if (!refused.empty()) dialogs_.ShowMessage(refused.Message(true));
}

void HotkeyList::ListView1Change(std::size_t index, bool checked) {
  if (index >= list_.rows.size()) return;
  list_.rows[index].checked = checked;
  RefusedHotkeys refused;
  refused.Note(Follow(index), list_.rows[index].cells[0]);
  list_.Changed();
  if (!refused.empty()) dialogs_.ShowMessage(refused.Message(true));
}

void HotkeyList::SpeedButton4Click(const std::string& hotkey_text) {
  // The 4 picks the fifth entry of kFieldTargets; ApplyBtbClick covers 0 to 3.
  ApplyFields({{hotkey_text, 4}});
}

void HotkeyList::ApplyBtbClick(const std::array<std::string, 4>& hotkey_texts) {
  ApplyFields(
      {{hotkey_texts[0], 0}, {hotkey_texts[1], 1}, {hotkey_texts[2], 2}, {hotkey_texts[3], 3}});
}

// Fields are set one after the other and a refusal doesn't stop the rest, so accepted ones stay in
// force even when the box appears.
void HotkeyList::ApplyFields(const std::vector<std::pair<std::string, std::size_t>>& fields) {
  RefusedHotkeys refused;
  for (const auto& [hotkey_text, field] : fields) {
    SetActionHotKey(hotkey_text, kFieldTargets[field], refused);
  }
  if (refused.empty()) return;
  // The fields show again what is in force.
  FillCaptureFields();
  dialogs_.ShowMessage(refused.Message(false));
}

// Where rows share a target, the last one wins; a field whose target has no row keeps its text.
void HotkeyList::FillCaptureFields() {
  for (const ListRow& row : list_.rows) {
    for (std::size_t f = 0; f < kFieldTargets.size(); ++f) {
      if (row.cells[1] == kFieldTargets[f]) CaptureFields[f] = row.cells[0];
    }
  }
  FieldsChanged();
}

void HotkeyList::CaptureFieldChange(std::size_t field, const std::string& hotkey_text) {
  // An unchanged text stops here, so it raises no change notice.
  if (field >= CaptureFields.size() || CaptureFields[field] == hotkey_text) return;
  CaptureFields[field] = hotkey_text;
  FieldsChanged();
}

void HotkeyList::FieldsChanged() {
  if (fields_changed) fields_changed();
}

}  // namespace tavik
