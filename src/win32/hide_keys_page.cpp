#include "hide_keys_page.h"

#include <array>

#include "control_ids.h"
#include "hotkey_field.h"
#include "resource_ids.h"

namespace tavik::win32 {
namespace {

// The hotkey fields of the hide actions, in the order of the hotkey list's capture fields.
constexpr std::array<int, 4> kFields = {IDC_HIDEALLHOTKEY, IDC_HIDEACTIVEHOTKEY,
                                        IDC_HIDETITLEHOTKEY, IDC_HIDECLASSHOTKEY};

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
     .width = 45, .height = 17, .in = IDC_GROUPBOX4},
    {.id = IDC_DELTITLEBTN, .kind = Kind::kButton, .text = "删除<<", .x = 144, .y = 54,
     .width = 45, .height = 17, .in = IDC_GROUPBOX4},
    {.id = IDC_LABEL9, .kind = Kind::kLabel, .text = "已经添加的标题：", .x = 200, .y = 16,
     .in = IDC_GROUPBOX4},
    {.id = IDC_LISTBOX1, .kind = Kind::kListBox, .x = 200, .y = 32, .width = 177, .height = 57,
     .in = IDC_GROUPBOX4},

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
     .width = 45, .height = 17, .in = IDC_GROUPBOX5},
    {.id = IDC_DELCLASSBTN, .kind = Kind::kButton, .text = "删除<<", .x = 144, .y = 54,
     .width = 45, .height = 17, .in = IDC_GROUPBOX5},
    {.id = IDC_LABEL19, .kind = Kind::kLabel, .text = "已经添加的类型：", .x = 200, .y = 16,
     .in = IDC_GROUPBOX5},
    {.id = IDC_LISTBOX2, .kind = Kind::kListBox, .x = 200, .y = 32, .width = 177, .height = 57,
     .in = IDC_GROUPBOX5},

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
    for (std::size_t i = 0; i < kFields.size(); ++i) {
      keys[i] = HotkeyFieldText(Control(kFields[i]), context_.key_names);
    }
    context_.form.hotkeys.ApplyBtbClick(keys);
    context_.show_hotkeys();
  });
  // "关闭" closes the main window, which ends the program.
  OnClick(IDC_BITBTN1, [this] { PostMessageW(main(), WM_CLOSE, 0, 0); });
}

void HideKeysPage::Created() {
  for (int field : kFields) InitHotkeyField(Control(field));
}

void HideKeysPage::ShowActionHotkeys() {
  const auto texts = context_.form.hotkeys.CaptureFieldTexts();
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    if (texts[i]) SetHotkeyField(Control(kFields[i]), *texts[i], context_.key_names);
  }
}

}  // namespace tavik::win32
