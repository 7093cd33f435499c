#include "hide_keys_page.h"

#include <array>
#include <optional>

#include "control_ids.h"
#include "hotkey_field.h"
#include "resource_ids.h"
#include "text.h"

namespace tavik::win32 {
namespace {

// The hotkey fields of the hide actions, in the order of the hotkey list's capture fields.
constexpr std::array<int, 4> kFields = {IDC_HIDEALLHOTKEY, IDC_HIDEACTIVEHOTKEY,
                                        IDC_HIDETITLEHOTKEY, IDC_HIDECLASSHOTKEY};

constexpr COLORREF kButtonCaption = RGB(64, 0, 0);  // dark red
constexpr COLORREF kListEntry = RGB(0, 64, 0);      // dark green

// clang-format off
constexpr ControlSpec kControls[] = {
    {.id = IDC_GROUPBOX3, .kind = Kind::kGroup, .x = 8, .y = 0, .width = 417, .height = 265},
    {.id = IDC_LABEL6, .kind = Kind::kLabel, .text = "隐藏所有窗口：", .x = 16, .y = 19,
     .in = IDC_GROUPBOX3},
    {.id = IDC_HIDEALLHOTKEY, .kind = Kind::kHotKey, .x = 96, .y = 16, .width = 100, .height = 19,
     .in = IDC_GROUPBOX3},
    {.id = IDC_LABEL7, .kind = Kind::kLabel, .text = "隐藏活动窗口：", .x = 208, .y = 19,
     .in = IDC_GROUPBOX3},
    {.id = IDC_HIDEACTIVEHOTKEY, .kind = Kind::kHotKey, .x = 296, .y = 16, .width = 100,
     .height = 19, .in = IDC_GROUPBOX3},

    {.id = IDC_GROUPBOX4, .kind = Kind::kGroup, .text = "隐藏指定窗口：(指定标题)", .x = 16,
     .y = 48, .width = 385, .height = 100, .in = IDC_GROUPBOX3},
    {.id = IDC_LABEL3, .kind = Kind::kLabel, .text = "使用热键：", .x = 16, .y = 16,
     .in = IDC_GROUPBOX4},
    {.id = IDC_HIDETITLEHOTKEY, .kind = Kind::kHotKey, .x = 16, .y = 29, .width = 105,
     .height = 19, .in = IDC_GROUPBOX4},
    {.id = IDC_LABEL10, .kind = Kind::kLabel, .text = "标题包含：", .x = 16, .y = 53,
     .in = IDC_GROUPBOX4},
    {.id = IDC_TITLEEDIT, .kind = Kind::kEdit, .x = 16, .y = 66, .width = 105, .height = 20,
     .in = IDC_GROUPBOX4},
    {.id = IDC_ADDTITLEBTN, .kind = Kind::kButton, .text = "添加>>", .x = 144, .y = 30,
     .width = 45, .height = 17, .in = IDC_GROUPBOX4, .fore = kButtonCaption},
    {.id = IDC_DELTITLEBTN, .kind = Kind::kButton, .text = "删除<<", .x = 144, .y = 54,
     .width = 45, .height = 17, .in = IDC_GROUPBOX4, .fore = kButtonCaption},
    {.id = IDC_LABEL9, .kind = Kind::kLabel, .text = "已经添加的标题：", .x = 200, .y = 16,
     .in = IDC_GROUPBOX4},
    {.id = IDC_LISTBOX1, .kind = Kind::kListBox, .x = 200, .y = 32, .width = 177, .height = 57,
     .in = IDC_GROUPBOX4, .style = LBS_WANTKEYBOARDINPUT, .fore = kListEntry},

    {.id = IDC_GROUPBOX5, .kind = Kind::kGroup, .text = "隐藏指定窗口：(指定类型)", .x = 16,
     .y = 152, .width = 385, .height = 100, .in = IDC_GROUPBOX3},
    {.id = IDC_LABEL11, .kind = Kind::kLabel, .text = "使用热键：", .x = 8, .y = 18,
     .in = IDC_GROUPBOX5},
    {.id = IDC_HIDECLASSHOTKEY, .kind = Kind::kHotKey, .x = 8, .y = 31, .width = 113,
     .height = 19, .in = IDC_GROUPBOX5},
    {.id = IDC_LABEL12, .kind = Kind::kLabel, .text = "窗口类型：", .x = 8, .y = 54,
     .in = IDC_GROUPBOX5},
    {.id = IDC_COMBOBOX3, .kind = Kind::kCombo, .text = "IEFrame", .x = 8, .y = 66, .width = 121,
     .height = 20, .in = IDC_GROUPBOX5},
    {.id = IDC_ADDCLASSBTN, .kind = Kind::kButton, .text = "添加>>", .x = 144, .y = 30,
     .width = 45, .height = 17, .in = IDC_GROUPBOX5, .fore = kButtonCaption},
    {.id = IDC_DELCLASSBTN, .kind = Kind::kButton, .text = "删除<<", .x = 144, .y = 54,
     .width = 45, .height = 17, .in = IDC_GROUPBOX5, .fore = kButtonCaption},
    {.id = IDC_LABEL19, .kind = Kind::kLabel, .text = "已经添加的类型：", .x = 200, .y = 16,
     .in = IDC_GROUPBOX5},
    {.id = IDC_LISTBOX2, .kind = Kind::kListBox, .x = 200, .y = 32, .width = 177, .height = 57,
     .in = IDC_GROUPBOX5, .style = LBS_WANTKEYBOARDINPUT, .fore = kListEntry},

    {.id = IDC_APPLYBTN, .kind = Kind::kButton, .text = "应用", .x = 103, .y = 272, .width = 75,
     .height = 25, .style = BS_DEFPUSHBUTTON},
    {.id = IDC_BITBTN1, .kind = Kind::kButton, .text = "关闭", .x = 263, .y = 272, .width = 75,
     .height = 25, .image = IDI_DELETE},
};
// clang-format on

}  // namespace

HideKeysPage::HideKeysPage(PageContext& context)
    : Page(IDC_TABSHEET3, "隐藏键设置", kControls), context_(context) {
  OnClick(IDC_APPLYBTN, [this] {
    std::array<std::string, 4> keys;
    // The four keys are gathered first and handed over in one call, so the form sees the complete
    // set as it stands in the fields.
    for (std::size_t i = 0; i < kFields.size(); ++i) {
      keys[i] = HotkeyFieldText(Control(kFields[i]), context_.key_names);
    }
    context_.form.hotkeys.ApplyBtbClick(keys);
    context_.show_hotkeys();
    ShowActionHotkeys();  // a refused key's field is back to the key in force
  });
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    // i is captured by value because the callback runs after the loop has ended. The form gets the
    // position in kFields, not the control id.
    OnCommand(kFields[i], EN_CHANGE, [this, i] {
      context_.form.hotkeys.CaptureFieldChange(
          i, HotkeyFieldText(Control(kFields[i]), context_.key_names));
    });
  }
  // "关闭" closes the main window, which ends the program.
  OnClick(IDC_BITBTN1, [this] { PostMessageW(main(), WM_CLOSE, 0, 0); });

  WindowHider& hiding = context_.form.hiding;
  OnClick(IDC_ADDTITLEBTN, [this, &hiding] {
    hiding.AddTitleBtnClick(Text(IDC_TITLEEDIT));
    ShowLists();
  });
  OnClick(IDC_DELTITLEBTN, [this, &hiding] {
    // The value is empty when no row is selected. A row number can serve as the entry's index
    // because ShowLists adds the entries in vector order.
    hiding.DelTitleBtnClick(SelectedEntry(IDC_LISTBOX1));
    ShowLists();
  });
  OnClick(IDC_ADDCLASSBTN, [this, &hiding] {
    hiding.AddClassBtnClick(Text(IDC_COMBOBOX3));
    ShowLists();
  });
  OnClick(IDC_DELCLASSBTN, [this, &hiding] {
    hiding.DelClassBtnClick(SelectedEntry(IDC_LISTBOX2));
    ShowLists();
  });
  // Delete in a list does what its "删除<<" does.
  OnKey(IDC_LISTBOX1, VK_DELETE, [this] { RunClick(IDC_DELTITLEBTN); });
  OnKey(IDC_LISTBOX2, VK_DELETE, [this] { RunClick(IDC_DELCLASSBTN); });
  // The class picker's list is made anew each time it drops down; its text stays.
  OnCommand(IDC_COMBOBOX3, CBN_DROPDOWN, [this, &hiding] {
    const HWND picker = Control(IDC_COMBOBOX3);
    // Read before CB_RESETCONTENT, which empties the edit part along with the list.
    const std::string text = Text(IDC_COMBOBOX3);
    SendMessageW(picker, CB_RESETCONTENT, 0, 0);
    for (const std::string& class_name : hiding.ComboBox3DropDown()) {
      // The widened string is a temporary that lives until the end of this statement. That is long
      // enough, since SendMessageW returns after the control has handled the message.
      SendMessageW(picker, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(class_name).c_str()));
    }
    SetText(IDC_COMBOBOX3, text);
  });
}

// Runs when the controls exist. ShowLists can therefore go without the window test that
// ShowActionHotkeys makes: its other callers are click callbacks of this page.
void HideKeysPage::Created() {
  for (int field : kFields) InitHotkeyField(Control(field));
  ShowLists();
  ShowActionHotkeys();
}

std::optional<std::size_t> HideKeysPage::SelectedEntry(int list) const {
  const LRESULT selected = SendMessageW(Control(list), LB_GETCURSEL, 0, 0);
  // LB_ERR is -1; cast without this test, it would become a huge index instead of no selection.
  if (selected == LB_ERR) return std::nullopt;
  return static_cast<std::size_t>(selected);
}

void HideKeysPage::ShowLists() {
  if (hwnd() == nullptr) return;  // made when first turned to, and filled then
  const std::pair<int, const std::vector<std::string>*> lists[] = {
      {IDC_LISTBOX1, &context_.form.hiding.ListBox1},
      {IDC_LISTBOX2, &context_.form.hiding.ListBox2},
  };
  for (const auto& [id, entries] : lists) {
    const HWND list = Control(id);
    // An entry that is still there stays selected: entries are added at the end only.
    const auto selected = SelectedEntry(id);
    const auto before = static_cast<std::size_t>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& entry : *entries) {
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(entry).c_str()));
    }
    if (selected && entries->size() >= before) {
      SendMessageW(list, LB_SETCURSEL, *selected, 0);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
  }
}

void HideKeysPage::ShowActionHotkeys() {
  if (hwnd() == nullptr) return;  // made when first turned to, and filled then
  // Texts and fields are matched by position: texts[0] goes to IDC_HIDEALLHOTKEY, texts[3] to
  // IDC_HIDECLASSHOTKEY. Reordering one side alone would show keys under the wrong action.
  const auto& texts = context_.form.hotkeys.CaptureFields;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    SetHotkeyField(Control(kFields[i]), texts[i], context_.key_names);
  }
}

}  // namespace tavik::win32
