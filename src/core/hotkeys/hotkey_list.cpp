#include "hotkeys/hotkey_list.h"

#include "hotkeys/hotkey_text.h"

namespace tavik {

void HotkeyList::SetActionHotKey(const std::string& hotkey_text, const std::string& target) {
  for (std::size_t i = 0; i < list_.rows.size(); ++i) {
    ListRow& row = list_.rows[i];
    if (row.cells[1] != target) continue;
    if (row.cells[0] == hotkey_text) return;
    std::string previous = row.cells[0];
    row.cells[0] = hotkey_text;
    if (table.RegisterEntryHotKey(i)) {
      list_.Changed();
    } else {
      list_.rows[i].cells[0] = std::move(previous);
      dialogs_.ShowMessage(kRegisterFailed);
    }
    return;
  }
  if (list_.rows.size() >= HotkeyTable::kCapacity) {
    dialogs_.ShowMessage(kListFull);
    return;
  }
  list_.AddRow({hotkey_text, target}, true);
  if (!table.RegisterEntryHotKey(list_.rows.size() - 1)) {
    table.DeleteEntry(list_.rows.size() - 1);
    dialogs_.ShowMessage(kRegisterFailed);
  }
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

void HotkeyList::EffectBtnClick() {
  for (std::size_t i = list_.rows.size(); i-- > 0;) {
    list_.rows[i].checked = !enabled_;
    if (enabled_) {
      table.UnregisterEntryHotKey(i);
    } else {
      table.RegisterEntryHotKey(i);
    }
  }
  enabled_ = !enabled_;
  list_.Changed();
}

void HotkeyList::ListView1Change(std::size_t index, bool checked) {
  if (index >= list_.rows.size()) return;
  list_.rows[index].checked = checked;
  if (checked) {
    table.RegisterEntryHotKey(index);
  } else {
    table.UnregisterEntryHotKey(index);
  }
  list_.Changed();
}

void HotkeyList::SpeedButton4Click(const std::string& hotkey_text) {
  SetActionHotKey(hotkey_text, kFieldTargets[4]);
}

void HotkeyList::ApplyBtbClick(const std::array<std::string, 4>& hotkey_texts) {
  for (std::size_t i = 0; i < hotkey_texts.size(); ++i) {
    SetActionHotKey(hotkey_texts[i], kFieldTargets[i]);
  }
}

void HotkeyList::FillCaptureFields() {
  for (const ListRow& row : list_.rows) {
    for (std::size_t f = 0; f < kFieldTargets.size(); ++f) {
      if (row.cells[1] == kFieldTargets[f]) CaptureFields[f] = row.cells[0];
    }
  }
  FieldsChanged();
}

void HotkeyList::CaptureFieldChange(std::size_t field, const std::string& hotkey_text) {
  if (field >= CaptureFields.size() || CaptureFields[field] == hotkey_text) return;
  CaptureFields[field] = hotkey_text;
  FieldsChanged();
}

void HotkeyList::FieldsChanged() {
  if (fields_changed) fields_changed();
}

}  // namespace tavik
