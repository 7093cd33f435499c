#include "favourites_page.h"

#include <commctrl.h>

#include "common_dialogs.h"
#include "control_ids.h"
#include "resource_ids.h"

namespace tavik::win32 {
namespace {

// clang-format off
constexpr ColumnSpec kColumns[] = {{"别名", 140}, {"实际路径", 263}};

constexpr ControlSpec kControls[] = {
    {.id = IDC_STATICTEXT1, .kind = Kind::kPanel, .text = "通过双击可以快速打开收藏夹中文件",
     .x = 16, .y = 8, .width = 409, .height = 17, .back = RGB(255, 255, 200), .style = WS_BORDER},
    {.id = IDC_LABEL4, .kind = Kind::kLabel, .text = "选择文件：", .x = 16, .y = 245},
    {.id = IDC_COMBOBOX2, .kind = Kind::kCombo, .x = 80, .y = 241, .width = 273, .height = 20},
    {.id = IDC_LABEL5, .kind = Kind::kLabel, .text = "别名：", .x = 16, .y = 269},
    {.id = IDC_NAMEEDIT, .kind = Kind::kEdit, .text = "可取一个简明的名字", .x = 80, .y = 265,
     .width = 137, .height = 20},
    {.id = IDC_LISTVIEW2, .kind = Kind::kListView, .x = 16, .y = 32, .width = 409, .height = 201,
     .columns = kColumns, .style = LVS_SINGLESEL,
     .ex_style = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT},
    {.id = IDC_OPENFILEBTN2, .kind = Kind::kImageButton, .x = 360, .y = 240, .width = 23,
     .height = 22, .image = IDI_OPEN},
    {.id = IDC_HTTPBTN1, .kind = Kind::kImageButton, .x = 392, .y = 240, .width = 23, .height = 22,
     .image = IDI_WEB},
    {.id = IDC_SPEEDBUTTON1, .kind = Kind::kButton, .text = "添加", .x = 224, .y = 264,
     .width = 60, .height = 22, .image = IDI_ADD},
    {.id = IDC_SPEEDBUTTON2, .kind = Kind::kButton, .text = "删除", .x = 296, .y = 264,
     .width = 60, .height = 22, .image = IDI_DELETE},
};
// clang-format on

}  // namespace

FavouritesPage::FavouritesPage(PageContext& context)
    : Page(IDC_TABSHEET2, "收藏夹", kControls), context_(context) {
  OnNotify(IDC_LISTVIEW2, LVN_COLUMNCLICK, [this](const NMHDR& header) -> LRESULT {
    context_.form.ColumnClick(context_.form.ListView2, ReportView::ClickedColumn(header));
    ShowList();
    return 0;
  });
  OnClick(IDC_HTTPBTN1,
          [this] { SetText(IDC_COMBOBOX2, InputBox(main(), "请输入一个网址", "", "http://")); });
}

void FavouritesPage::Created() {
  list_.Attach(Control(IDC_LISTVIEW2));
}

}  // namespace tavik::win32
