#include "reminder_page.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "base/page_index.h"
#include "common_dialogs.h"
#include "control_ids.h"
#include "reminders/reminder_rules.h"
#include "resource_ids.h"
#include "text.h"

namespace tavik::win32 {
namespace {

// clang-format off
constexpr ColumnSpec kColumns[] = {
    {"提醒时间", 120}, {"提醒周期", 60}, {"每次重复", 60}, {"提醒内容", 100}, {"执行程序", 80}};

constexpr ControlSpec kControls[] = {
    {.id = IDC_GROUPBOX7, .kind = Kind::kGroup, .x = 16, .y = 0, .width = 417, .height = 289},
    {.id = IDC_LISTVIEW3, .kind = Kind::kListView, .text = "提醒列表", .x = 8, .y = 16,
     .width = 401, .height = 169, .in = IDC_GROUPBOX7, .columns = kColumns,
     .style = LVS_SINGLESEL | LVS_EDITLABELS | LVS_OWNERDATA,
     .ex_style = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT},
    {.id = IDC_NOWTIMELABEL, .kind = Kind::kPanel, .text = "  ", .x = 124, .y = 189, .width = 53,
     .height = 16, .in = IDC_GROUPBOX7, .back = RGB(122, 170, 108), .style = SS_SUNKEN},
    // Each label just before its control: screen readers take it for the control's name.
    {.id = IDC_LABEL14, .kind = Kind::kLabel, .text = "提醒时间：", .x = 16, .y = 191,
     .in = IDC_GROUPBOX7},
    {.id = IDC_DATETIMEPICKER1, .kind = Kind::kTimePicker, .text = "yyyy'年'M'月'd'日' HH:mm:ss",
     .x = 16, .y = 206, .width = 161, .height = 20, .in = IDC_GROUPBOX7},
    {.id = IDC_LABEL15, .kind = Kind::kLabel, .text = "每次重复：", .x = 296, .y = 191,
     .in = IDC_GROUPBOX7},
    {.id = IDC_TIMECOMBOBOX, .kind = Kind::kCombo, .text = "1", .x = 296, .y = 206, .width = 49,
     .height = 20, .in = IDC_GROUPBOX7, .items = "1|2|3|4|5"},
    {.id = IDC_LABEL16, .kind = Kind::kLabel, .text = "提醒内容：", .x = 16, .y = 236,
     .in = IDC_GROUPBOX7},
    {.id = IDC_MSGEDIT, .kind = Kind::kEdit, .x = 80, .y = 232, .width = 329, .height = 20,
     .in = IDC_GROUPBOX7},
    {.id = IDC_LABEL13, .kind = Kind::kLabel, .text = "执行程序：", .x = 16, .y = 261,
     .in = IDC_GROUPBOX7},
    {.id = IDC_EXEEDIT, .kind = Kind::kEdit, .x = 80, .y = 257, .width = 145, .height = 20,
     .in = IDC_GROUPBOX7},
    {.id = IDC_LABEL18, .kind = Kind::kLabel, .text = "提醒周期：", .x = 192, .y = 191,
     .in = IDC_GROUPBOX7},
    {.id = IDC_TCOMBOBOX, .kind = Kind::kCombo, .text = "每天一次", .x = 192, .y = 206,
     .width = 89, .height = 20, .in = IDC_GROUPBOX7,
     .items = "当次有效|每天一次|每周一次|每月一次|每年一次"},
    {.id = IDC_IMAGE1, .kind = Kind::kIcon, .x = 368, .y = 192, .width = 32, .height = 32,
     .in = IDC_GROUPBOX7, .image = IDI_DESK},
    {.id = IDC_OPENEXEBTN, .kind = Kind::kImageButton, .text = "选择程序", .x = 232, .y = 256,
     .width = 23, .height = 22, .in = IDC_GROUPBOX7, .image = IDI_EXE, .hint = "定时执行一个程序"},
    {.id = IDC_SPEEDBUTTON5, .kind = Kind::kButton, .text = "添加", .x = 273, .y = 256,
     .width = 65, .height = 22, .in = IDC_GROUPBOX7, .image = IDI_ADD},
    {.id = IDC_SPEEDBUTTON3, .kind = Kind::kButton, .text = "删除", .x = 342, .y = 256,
     .width = 65, .height = 22, .in = IDC_GROUPBOX7, .image = IDI_DELETE},
};
// clang-format on

constexpr char kProgramFilter[] = "可执行文件,屏保(*.exe,*.scr)|*.exe;*.scr|所有文件(*.*)|*.*";

}  // namespace

ReminderPage::ReminderPage(PageContext& context)
    : Page(IDC_TABSHEET4, "定时提醒", kControls), context_(context) {
  ReminderList& reminders = context_.form.reminders;
  OnClick(IDC_SPEEDBUTTON5, [this, &reminders] {
    reminders.SpeedButton5Click(Text(IDC_TCOMBOBOX), Text(IDC_TIMECOMBOBOX), Text(IDC_MSGEDIT),
                                Text(IDC_EXEEDIT));
    ShowList();
  });
  OnClick(IDC_SPEEDBUTTON3, [this, &reminders] {
    reminders.SpeedButton3Click(list_.Selected());
    // The row below moved up into the deleted one's place: it is not what the user chose.
    list_.Show(context_.form.ListView3, false);
    shown_revision_ = context_.form.ListView3.revision;
  });
  OnClick(IDC_OPENEXEBTN, [this] {
    if (const auto file = OpenFileDialog(main(), last_program_, kProgramFilter)) {
      last_program_ = *file;
      SetText(IDC_EXEEDIT, *file);
    }
  });
  OnNotify(
      IDC_DATETIMEPICKER1, DTN_DATETIMECHANGE, [this, &reminders](const NMHDR& header) -> LRESULT {
        if (setting_picker_) return 0;
        const auto& change = reinterpret_cast<const NMDATETIMECHANGE&>(header);
        if (change.dwFlags == GDT_VALID) {
          reminders.DateTimePicker1Change(change.st.wHour, change.st.wMinute, change.st.wSecond);
        }
        // A change of the date alone is undone; the date stays the one of the selection.
        ShowPicker();
        return 0;
      });
  // A virtual list: the rows stay in the core's list, and the list view asks for what it draws.
  // Ten thousand reminders then show at once.
  // A time written under other formats shows in today's (and its in-place edit starts so).
  OnNotify(IDC_LISTVIEW3, LVN_GETDISPINFOW, [this](const NMHDR& header) -> LRESULT {
    const LVITEMW& item = reinterpret_cast<const NMLVDISPINFOW&>(header).item;
    if (item.iSubItem == kTimeColumn && item.iItem >= 0) {
      ReportView::GiveText(
          header, context_.form.reminders.ShownTimeText(static_cast<std::size_t>(item.iItem)));
    } else {
      ReportView::GiveText(header, context_.form.ListView3);
    }
    return 0;
  });
  OnNotify(IDC_LISTVIEW3, LVN_BEGINLABELEDIT, [this](const NMHDR& header) -> LRESULT {
    const auto& info = reinterpret_cast<const NMLVDISPINFOW&>(header);
    const auto& rows = context_.form.ListView3.rows;
    const auto row = static_cast<std::size_t>(info.item.iItem);
    if (info.item.iItem < 0 || row >= rows.size()) return TRUE;  // no such row: no editing
    editing_ = rows[row].cells;
    editing_revision_ = context_.form.ListView3.revision;
    return FALSE;
  });
  OnNotify(IDC_LISTVIEW3, LVN_ENDLABELEDIT, [this](const NMHDR& header) -> LRESULT {
    return EndLabelEdit(reinterpret_cast<const NMLVDISPINFOW&>(header)) ? TRUE : FALSE;
  });
  // Delete does what "删除" does; F2 edits the time of the selected reminder in place.
  OnKey(IDC_LISTVIEW3, VK_DELETE, [this] { RunClick(IDC_SPEEDBUTTON3); });
  OnKey(IDC_LISTVIEW3, VK_F2, [this] {
    if (const auto row = list_.Selected()) {
      ListView_EditLabel(list_.hwnd(), static_cast<int>(*row));
    }
  });
  OnNotify(IDC_LISTVIEW3, LVN_COLUMNCLICK,
           SortOnColumnClick(context_, context_.form.ListView3, [this] {
             list_.Show(context_.form.ListView3, false);
             shown_revision_ = context_.form.ListView3.revision;
           }));
}

void ReminderPage::Created() {
  list_.Attach(Control(IDC_LISTVIEW3));
  ShowPicker();  // the value of the window's layout until the user first turns to this page
  ShowList();
}

void ReminderPage::ShowList() {
  if (hwnd() == nullptr) return;  // made when first turned to, and filled then
  const ReportList& list = context_.form.ListView3;
  const std::optional<std::size_t> selected = list_.Selected();
  list_.Show(list, false);
  shown_revision_ = list.revision;
  if (selected && *selected < list.rows.size()) list_.Select(*selected);
}

void ReminderPage::Refresh() {
  if (hwnd() == nullptr) return;  // made when first turned to, and filled then
  if (context_.form.ListView3.revision != shown_revision_) ShowList();
}

void ReminderPage::ShowNowTime() {
  if (hwnd() != nullptr && context_.form.reminders.Timer1Enabled()) {
    SetText(IDC_NOWTIMELABEL, context_.form.reminders.NowTimeLabel());
  }
}

void ReminderPage::Selected() {
  context_.form.reminders.PageControl1Change(kReminderPage);
  ShowPicker();
  // The current time shows from now on, each second.
  context_.form.PlanTick();
}

void ReminderPage::Deselected() {
  // The page control already shows the page the user turned to.
  const int page = TabCtrl_GetCurSel(GetDlgItem(main(), IDC_PAGECONTROL));
  context_.form.reminders.PageControl1Change(page);
  context_.form.PlanTick();
}

void ReminderPage::ShowPicker() {
  const LocalTime& value = context_.form.reminders.DateTimePicker1();
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(value.year);
  time.wMonth = static_cast<WORD>(value.month);
  time.wDay = static_cast<WORD>(value.day);
  time.wHour = static_cast<WORD>(value.hour);
  time.wMinute = static_cast<WORD>(value.minute);
  time.wSecond = static_cast<WORD>(value.second);
  setting_picker_ = true;
  SendMessageW(Control(IDC_DATETIMEPICKER1), DTM_SETSYSTEMTIME, GDT_VALID,
               reinterpret_cast<LPARAM>(&time));
  setting_picker_ = false;
}

bool ReminderPage::EndLabelEdit(const NMLVDISPINFOW& info) {
  const std::optional<std::vector<std::string>> before = std::exchange(editing_, std::nullopt);
  if (info.item.pszText == nullptr || !before) return false;  // cancelled
  ReminderList& reminders = context_.form.reminders;
  const ReportList& list = context_.form.ListView3;
  const auto row = static_cast<std::size_t>(info.item.iItem);
  const std::string text = Narrow(info.item.pszText);
  if (list.revision == editing_revision_ && info.item.iItem >= 0 && row < list.rows.size()) {
    reminders.SetTimeText(row, text);
    shown_revision_ = list.revision;
    return true;  // the view takes the text into its row
  }
  // The list changed while the user was typing (inside a reminder's box): the text goes into
  // the row that was being edited, wherever it is now, and the next refresh shows it.
  const auto found = std::find_if(list.rows.begin(), list.rows.end(),
                                  [&](const ListRow& candidate) { return candidate.cells == *before; });
  if (found != list.rows.end()) {
    reminders.SetTimeText(static_cast<std::size_t>(found - list.rows.begin()), text);
  }
  return false;
}

}  // namespace tavik::win32
