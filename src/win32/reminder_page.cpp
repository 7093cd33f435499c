#include "reminder_page.h"

#include <commctrl.h>

#include "control_ids.h"
#include "resource_ids.h"

namespace tavik::win32 {
namespace {

// clang-format off
constexpr ColumnSpec kColumns[] = {
    {"提醒时间", 120}, {"提醒周期", 60}, {"每次重复", 60}, {"提醒内容", 100}, {"执行程序", 80}};

constexpr ControlSpec kControls[] = {
    {.id = IDC_GROUPBOX7, .kind = Kind::kGroup, .x = 16, .y = 0, .width = 417, .height = 289},
    {.id = IDC_LISTVIEW3, .kind = Kind::kListView, .x = 8, .y = 16, .width = 401, .height = 169,
     .in = IDC_GROUPBOX7, .columns = kColumns, .style = LVS_SINGLESEL | LVS_EDITLABELS,
     .ex_style = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT},
    {.id = IDC_DATETIMEPICKER1, .kind = Kind::kTimePicker, .text = "yyyy'年'M'月'd'日' HH:mm:ss",
     .x = 16, .y = 206, .width = 161, .height = 20, .in = IDC_GROUPBOX7},
    {.id = IDC_TIMECOMBOBOX, .kind = Kind::kCombo, .text = "1", .x = 296, .y = 206, .width = 49,
     .height = 20, .in = IDC_GROUPBOX7, .items = "1|2|3|4|5"},
    {.id = IDC_MSGEDIT, .kind = Kind::kEdit, .x = 80, .y = 232, .width = 329, .height = 20,
     .in = IDC_GROUPBOX7},
    {.id = IDC_EXEEDIT, .kind = Kind::kEdit, .x = 80, .y = 257, .width = 145, .height = 20,
     .in = IDC_GROUPBOX7},
    {.id = IDC_TCOMBOBOX, .kind = Kind::kCombo, .text = "每天一次", .x = 192, .y = 206,
     .width = 89, .height = 20, .in = IDC_GROUPBOX7,
     .items = "当次有效|每天一次|每周一次|每月一次|每年一次"},
    {.id = IDC_LABEL14, .kind = Kind::kLabel, .text = "提醒时间：", .x = 16, .y = 191,
     .in = IDC_GROUPBOX7},
    {.id = IDC_NOWTIMELABEL, .kind = Kind::kPanel, .text = "  ", .x = 124, .y = 189, .width = 53,
     .height = 16, .in = IDC_GROUPBOX7, .back = RGB(122, 170, 108), .style = SS_SUNKEN},
    {.id = IDC_LABEL18, .kind = Kind::kLabel, .text = "提醒周期：", .x = 192, .y = 191,
     .in = IDC_GROUPBOX7},
    {.id = IDC_LABEL15, .kind = Kind::kLabel, .text = "每次重复：", .x = 296, .y = 191,
     .in = IDC_GROUPBOX7},
    {.id = IDC_IMAGE1, .kind = Kind::kIcon, .x = 368, .y = 192, .width = 32, .height = 32,
     .in = IDC_GROUPBOX7, .image = IDI_DESK},
    {.id = IDC_LABEL16, .kind = Kind::kLabel, .text = "提醒内容：", .x = 16, .y = 236,
     .in = IDC_GROUPBOX7},
    {.id = IDC_LABEL13, .kind = Kind::kLabel, .text = "执行程序：", .x = 16, .y = 261,
     .in = IDC_GROUPBOX7},
    {.id = IDC_OPENEXEBTN, .kind = Kind::kImageButton, .x = 232, .y = 256, .width = 23,
     .height = 22, .in = IDC_GROUPBOX7, .image = IDI_EXE, .hint = "定时执行一个程序"},
    {.id = IDC_SPEEDBUTTON5, .kind = Kind::kButton, .text = "添加", .x = 273, .y = 256,
     .width = 65, .height = 22, .in = IDC_GROUPBOX7, .image = IDI_ADD},
    {.id = IDC_SPEEDBUTTON3, .kind = Kind::kButton, .text = "删除", .x = 342, .y = 256,
     .width = 65, .height = 22, .in = IDC_GROUPBOX7, .image = IDI_DELETE},
};
// clang-format on

}  // namespace

ReminderPage::ReminderPage(PageContext& context)
    : Page(IDC_TABSHEET4, "定时提醒", kControls), context_(context) {
  OnNotify(IDC_LISTVIEW3, LVN_COLUMNCLICK, [this](const NMHDR& header) -> LRESULT {
    context_.form.ColumnClick(context_.form.ListView3, ReportView::ClickedColumn(header));
    ShowList();
    return 0;
  });
}

void ReminderPage::Created() {
  list_.Attach(Control(IDC_LISTVIEW3));
  // The time picker's value until the user first turns to this page.
  SYSTEMTIME initial{2002, 9, 0, 15, 18, 24, 10, 0};
  SendMessageW(Control(IDC_DATETIMEPICKER1), DTM_SETSYSTEMTIME, GDT_VALID,
               reinterpret_cast<LPARAM>(&initial));
}

}  // namespace tavik::win32
