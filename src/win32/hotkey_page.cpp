#include "hotkey_page.h"

#include <commctrl.h>

#include <array>
#include <optional>

#include "common_dialogs.h"
#include "control_ids.h"
#include "hotkey_field.h"
#include "hotkeys/actions.h"
#include "properties_dialog.h"
#include "resource_ids.h"
#include "text.h"

namespace tavik::win32 {
namespace {

// clang-format off
constexpr ColumnSpec kColumns[] = {{"热键", 100}, {"路径", 300}};

constexpr ControlSpec kControls[] = {
    {.id = IDC_GROUPBOX6, .kind = Kind::kGroup, .x = 8, .y = 0, .width = 425, .height = 297},
    {.id = IDC_LISTVIEW1, .kind = Kind::kListView, .text = "热键列表", .x = 8, .y = 10,
     .width = 409, .height = 217, .in = IDC_GROUPBOX6, .columns = kColumns, .style = LVS_SINGLESEL,
     .ex_style = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES},
    {.id = IDC_LABEL1, .kind = Kind::kLabel, .text = "选择文件：", .x = 8, .y = 239,
     .in = IDC_GROUPBOX6},
    {.id = IDC_COMBOBOX1, .kind = Kind::kCombo, .x = 80, .y = 235, .width = 233, .height = 20,
     .in = IDC_GROUPBOX6},
    {.id = IDC_LABEL2, .kind = Kind::kLabel, .text = "使用热键：", .x = 8, .y = 265,
     .in = IDC_GROUPBOX6},
    {.id = IDC_HOTKEY1, .kind = Kind::kHotKey, .x = 80, .y = 262, .width = 121, .height = 19,
     .in = IDC_GROUPBOX6},
    {.id = IDC_OPENFILEBTN1, .kind = Kind::kImageButton, .text = "选择文件", .x = 320, .y = 234,
     .width = 23, .height = 22, .in = IDC_GROUPBOX6, .image = IDI_OPEN,
     .hint = "选择一个文件，也可以是文件夹"},
    {.id = IDC_HTTPBTN, .kind = Kind::kImageButton, .text = "添加网址", .x = 346, .y = 234,
     .width = 22, .height = 22, .in = IDC_GROUPBOX6, .image = IDI_WEB,
     .hint = "添加一个网址，快速打开网页"},
    {.id = IDC_PROPERTIESBTN, .kind = Kind::kButton, .text = "属性", .x = 372, .y = 234,
     .width = 45, .height = 22, .in = IDC_GROUPBOX6,
     .hint = "选中项如何启动：切换到已运行的窗口、窗口大小、以管理员身份运行"},
    {.id = IDC_ADDBTN, .kind = Kind::kButton, .text = "添加", .x = 208, .y = 260, .width = 65,
     .height = 22, .in = IDC_GROUPBOX6, .image = IDI_ADD},
    {.id = IDC_EFFECTBTN, .kind = Kind::kButton, .text = "失效/生效", .x = 280, .y = 260,
     .width = 65, .height = 22, .in = IDC_GROUPBOX6, .hint = "所有快捷键失去作用"},
    {.id = IDC_DELBTN, .kind = Kind::kButton, .text = "删除", .x = 352, .y = 260, .width = 65,
     .height = 22, .in = IDC_GROUPBOX6, .image = IDI_DELETE},
};
// clang-format on

}  // namespace

HotkeyPage::HotkeyPage(PageContext& context)
    : Page(IDC_TABSHEET1, "热键设置", kControls), context_(context) {
  HotkeyList& list = context_.form.hotkeys;
  OnClick(IDC_ADDBTN, [this, &list] {
    const std::string keys = HotkeyFieldText(Control(IDC_HOTKEY1), context_.key_names);
    const std::string target = Text(IDC_COMBOBOX1);
    Change([&] { list.AddBtnClick(keys, target); });
  });
  OnClick(IDC_DELBTN, [this, &list] {
    const std::optional<std::size_t> selected = list_.Selected();
    list.DelBtnClick(selected);
    // The entry below moved up into the deleted one's place: it is not what the user chose.
    list_.Show(context_.form.ListView1, true);
  });
  OnClick(IDC_EFFECTBTN, [this, &list] { Change([&] { list.EffectBtnClick(); }); });
  OnClick(IDC_OPENFILEBTN1, [this] {
    if (const auto file = OpenFileDialog(main(), context_.last_file, kAllFilesFilter)) {
      context_.last_file = *file;
      SetText(IDC_COMBOBOX1, *file);
    }
  });
  OnClick(IDC_HTTPBTN,
          [this] { SetText(IDC_COMBOBOX1, InputBox(main(), "请输入一个网址", "", "http://")); });
  OnNotify(IDC_LISTVIEW1, LVN_COLUMNCLICK,
           SortOnColumnClick(context_, context_.form.ListView1,
                             [this] { list_.Show(context_.form.ListView1, true); }));
  // A tick is registered before the box shows it: one that can't be registered is refused (the
  // core says why), and the box stays empty.
  OnNotify(IDC_LISTVIEW1, LVN_ITEMCHANGING, [this, &list](const NMHDR& header) -> LRESULT {
    const auto change = list_.CheckChange(header);
    if (!change || !change->second) return FALSE;
    list.ListView1Change(change->first, true);
    const auto& rows = context_.form.ListView1.rows;
    return change->first < rows.size() && rows[change->first].checked ? FALSE : TRUE;
  });
  OnNotify(IDC_LISTVIEW1, LVN_ITEMCHANGED, [this, &list](const NMHDR& header) -> LRESULT {
    const auto change = list_.CheckChange(header);
    if (change && !change->second) list.ListView1Change(change->first, false);
    return 0;
  });
  // Space ticks (the list view's own key); Delete does what "删除" does.
  OnKey(IDC_LISTVIEW1, VK_DELETE, [this] { RunClick(IDC_DELBTN); });
  OnClick(IDC_PROPERTIESBTN, [this, &list] {
    const std::optional<std::size_t> selected = list_.Selected();
    const std::optional<LaunchOptions> options = list.PropertiesBtnClick(selected);
    if (!options) return;
    // Copied: the dialog's loop runs hotkeys and ticks, which may change the list.
    const std::vector<std::string> cells = context_.form.ListView1.rows[*selected].cells;
    const std::optional<LaunchOptions> chosen =
        PropertiesDialog(main(), cells[0], cells[1], *options, StartsSomething(cells[1]));
    if (chosen) list.SetLaunchOptions(*selected, cells, *chosen);
  });
}

// The list's menu: "属性", for the entry under the pointer (the list selects it at the click) or,
// from the keyboard, the selected one.
bool HotkeyPage::ContextMenu(HWND control, std::optional<POINT> at) {
  if (control != list_.hwnd()) return false;
  const std::optional<std::size_t> selected = list_.Selected();
  if (!at) {
    RECT place{};
    if (!selected || !ListView_GetItemRect(list_.hwnd(), static_cast<int>(*selected), &place,
                                           LVIR_LABEL)) {
      GetClientRect(list_.hwnd(), &place);
      place.bottom = place.top;
    }
    POINT corner{place.left, place.bottom};
    ClientToScreen(list_.hwnd(), &corner);
    at = corner;
  }
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING | (selected ? 0 : MF_GRAYED), IDM_PROPERTIES, L"\u5C5E\u6027(&R)");
  const auto chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                       at->x, at->y, 0, hwnd(), nullptr));
  DestroyMenu(menu);
  if (chosen == IDM_PROPERTIES) RunClick(IDC_PROPERTIESBTN);
  return true;
}

// A file, folder or shortcut dropped onto the page: the target box takes its path (a shortcut's
// own, not the one it points to).
void HotkeyPage::FilesDropped(const std::vector<std::string>& paths) {
  SetText(IDC_COMBOBOX1, paths.front());
}

void HotkeyPage::Created() {
  list_.Attach(Control(IDC_LISTVIEW1));
  for (const char* name : kActionNames) {
    SendMessageW(Control(IDC_COMBOBOX1), CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(Widen(name).c_str()));
  }
  InitHotkeyField(Control(IDC_HOTKEY1));
  AcceptFiles(0);
}

void HotkeyPage::ShowList() {
  if (hwnd() == nullptr) return;  // a start into the notification area makes it at first show
  const std::optional<std::size_t> selected = list_.Selected();
  list_.Show(context_.form.ListView1, true);
  if (selected && *selected < context_.form.ListView1.rows.size()) list_.Select(*selected);
}

// Runs a handler, then redraws with the selection restored by row number. Deleting does not go
// through here: after row 1 of rows 0 to 2 goes, number 1 is still in range and would select the
// former row 2.
void HotkeyPage::Change(const std::function<void()>& handler) {
  handler();
  ShowList();
}

}  // namespace tavik::win32
