#include "pages.h"

#include <commctrl.h>

#include "control_ids.h"
#include "resource_ids.h"

namespace tavik::win32 {
namespace {

// The tables keep one control to a row or two, as the layout lists them.
// clang-format off
constexpr DWORD kListExStyle = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT;

constexpr ColumnSpec kHotkeyColumns[] = {{"热键", 100}, {"路径", 300}};
constexpr ColumnSpec kFavouriteColumns[] = {{"别名", 140}, {"实际路径", 263}};
constexpr ColumnSpec kReminderColumns[] = {
    {"提醒时间", 120}, {"提醒周期", 60}, {"每次重复", 60}, {"提醒内容", 100}, {"执行程序", 80}};

constexpr ControlSpec kHotkeyPage[] = {
    {.id = IDC_GROUPBOX6, .kind = Kind::kGroup, .x = 8, .y = 0, .width = 425, .height = 297},
    {.id = IDC_LISTVIEW1, .kind = Kind::kListView, .x = 8, .y = 10, .width = 409, .height = 217,
     .in = IDC_GROUPBOX6, .columns = kHotkeyColumns, .style = LVS_SINGLESEL,
     .ex_style = kListExStyle | LVS_EX_CHECKBOXES},
    {.id = IDC_LABEL1, .kind = Kind::kLabel, .text = "选择文件：", .x = 8, .y = 239,
     .in = IDC_GROUPBOX6},
    {.id = IDC_COMBOBOX1, .kind = Kind::kCombo, .x = 80, .y = 235, .width = 281, .height = 20,
     .in = IDC_GROUPBOX6,
     .items = "本程序快捷键|隐藏所有窗口|隐藏活动窗口|隐藏指定标题窗口|隐藏指定类型窗口|"
              "资源管理器|记事本|注册表|计算器|控制面板"},
    {.id = IDC_LABEL2, .kind = Kind::kLabel, .text = "使用热键：", .x = 8, .y = 265,
     .in = IDC_GROUPBOX6},
    {.id = IDC_HOTKEY1, .kind = Kind::kHotKey, .x = 80, .y = 262, .width = 121, .height = 19,
     .in = IDC_GROUPBOX6},
    {.id = IDC_OPENFILEBTN1, .kind = Kind::kImageButton, .x = 368, .y = 234, .width = 23,
     .height = 22, .in = IDC_GROUPBOX6, .image = IDI_OPEN, .hint = "选择一个文件，也可以是文件夹"},
    {.id = IDC_HTTPBTN, .kind = Kind::kImageButton, .x = 394, .y = 234, .width = 22, .height = 22,
     .in = IDC_GROUPBOX6, .image = IDI_WEB, .hint = "添加一个网址，快速打开网页"},
    {.id = IDC_ADDBTN, .kind = Kind::kButton, .text = "添加", .x = 208, .y = 260, .width = 65,
     .height = 22, .in = IDC_GROUPBOX6, .image = IDI_ADD},
    {.id = IDC_EFFECTBTN, .kind = Kind::kButton, .text = "失效/生效", .x = 280, .y = 260,
     .width = 65, .height = 22, .in = IDC_GROUPBOX6, .hint = "所有快捷键失去作用"},
    {.id = IDC_DELBTN, .kind = Kind::kButton, .text = "删除", .x = 352, .y = 260, .width = 65,
     .height = 22, .in = IDC_GROUPBOX6, .image = IDI_DELETE},
};

constexpr ControlSpec kFavouritesPage[] = {
    {.id = IDC_STATICTEXT1, .kind = Kind::kPanel, .text = "通过双击可以快速打开收藏夹中文件",
     .x = 16, .y = 8, .width = 409, .height = 17, .back = RGB(255, 255, 200), .style = WS_BORDER},
    {.id = IDC_LABEL4, .kind = Kind::kLabel, .text = "选择文件：", .x = 16, .y = 245},
    {.id = IDC_COMBOBOX2, .kind = Kind::kCombo, .x = 80, .y = 241, .width = 273, .height = 20},
    {.id = IDC_LABEL5, .kind = Kind::kLabel, .text = "别名：", .x = 16, .y = 269},
    {.id = IDC_NAMEEDIT, .kind = Kind::kEdit, .text = "可取一个简明的名字", .x = 80, .y = 265,
     .width = 137, .height = 20},
    {.id = IDC_LISTVIEW2, .kind = Kind::kListView, .x = 16, .y = 32, .width = 409, .height = 201,
     .columns = kFavouriteColumns, .style = LVS_SINGLESEL, .ex_style = kListExStyle},
    {.id = IDC_OPENFILEBTN2, .kind = Kind::kImageButton, .x = 360, .y = 240, .width = 23,
     .height = 22, .image = IDI_OPEN},
    {.id = IDC_HTTPBTN1, .kind = Kind::kImageButton, .x = 392, .y = 240, .width = 23, .height = 22,
     .image = IDI_WEB},
    {.id = IDC_SPEEDBUTTON1, .kind = Kind::kButton, .text = "添加", .x = 224, .y = 264,
     .width = 60, .height = 22, .image = IDI_ADD},
    {.id = IDC_SPEEDBUTTON2, .kind = Kind::kButton, .text = "删除", .x = 296, .y = 264,
     .width = 60, .height = 22, .image = IDI_DELETE},
};

constexpr ControlSpec kHideKeysPage[] = {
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

constexpr ControlSpec kRemindersPage[] = {
    {.id = IDC_GROUPBOX7, .kind = Kind::kGroup, .x = 16, .y = 0, .width = 417, .height = 289},
    {.id = IDC_LISTVIEW3, .kind = Kind::kListView, .x = 8, .y = 16, .width = 401, .height = 169,
     .in = IDC_GROUPBOX7, .columns = kReminderColumns, .style = LVS_SINGLESEL | LVS_EDITLABELS,
     .ex_style = kListExStyle},
    {.id = IDC_DATETIMEPICKER1, .kind = Kind::kTimePicker, .text = "yyyy'年'M'月'd'日' HH:mm:ss",
     .x = 16, .y = 206, .width = 161,
     .height = 20, .in = IDC_GROUPBOX7},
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

constexpr ControlSpec kOptionsPage[] = {
    {.id = IDC_GROUPBOX1, .kind = Kind::kGroup, .x = 16, .y = 8, .width = 169, .height = 281},
    {.id = IDC_AUTORUNCHECKBOX, .kind = Kind::kCheck, .text = "开机自动运行", .x = 16, .y = 16,
     .in = IDC_GROUPBOX1},
    {.id = IDC_TRAYHIDECHECKBOX, .kind = Kind::kCheck, .text = "全隐藏时隐藏托盘区", .x = 16,
     .y = 40, .in = IDC_GROUPBOX1},
    {.id = IDC_APPHIDECHECKBOX, .kind = Kind::kCheck, .text = "全隐藏时隐藏本程序", .x = 16,
     .y = 64, .in = IDC_GROUPBOX1},
    {.id = IDC_PROGCHECKBOX, .kind = Kind::kCheck, .text = "全隐藏时隐藏桌面图标", .x = 16,
     .y = 90, .in = IDC_GROUPBOX1},
    {.id = IDC_SHELLTRAYCHECKBOX, .kind = Kind::kCheck, .text = "全隐藏时隐藏任务栏", .x = 16,
     .y = 114, .in = IDC_GROUPBOX1},
    {.id = IDC_CLOCKCHECKBOX, .kind = Kind::kCheck, .text = "显示时钟", .x = 16, .y = 138,
     .width = 97, .height = 17, .in = IDC_GROUPBOX1},
    {.id = IDC_LABEL8, .kind = Kind::kLabel, .text = "本程序快捷键：", .x = 16, .y = 200,
     .in = IDC_GROUPBOX1},
    {.id = IDC_MYHOTKEY, .kind = Kind::kHotKey, .x = 16, .y = 221, .width = 121, .height = 19,
     .in = IDC_GROUPBOX1},
    {.id = IDC_SPEEDBUTTON4, .kind = Kind::kButton, .text = "应用", .x = 16, .y = 251,
     .width = 65, .height = 22, .in = IDC_GROUPBOX1, .image = IDI_APPLY},

    {.id = IDC_GROUPBOX2, .kind = Kind::kGroup, .x = 192, .y = 8, .width = 241, .height = 281},
    {.id = IDC_IMAGE2, .kind = Kind::kBitmap, .x = 40, .y = 16, .width = 163, .height = 31,
     .in = IDC_GROUPBOX2, .image = IDB_BANNER},
    {.id = IDC_LABEL26, .kind = Kind::kLabel, .text = "访问首页：", .x = 16, .y = 80,
     .in = IDC_GROUPBOX2},
    {.id = IDC_HOMEPAGELABEL, .kind = Kind::kLink, .text = "https://tavik.example.com", .x = 78,
     .y = 80, .in = IDC_GROUPBOX2},
    {.id = IDC_LABEL20, .kind = Kind::kLabel, .text = "电子信箱：", .x = 16, .y = 112,
     .in = IDC_GROUPBOX2},
    {.id = IDC_EMAILLABEL, .kind = Kind::kLink, .text = "support@tavik.example.com", .x = 78,
     .y = 112, .in = IDC_GROUPBOX2},
    {.id = IDC_LABEL21, .kind = Kind::kLabel, .text = "联系地址：", .x = 16, .y = 144,
     .in = IDC_GROUPBOX2},
    {.id = IDC_LABEL22, .kind = Kind::kLabel, .text = "Tavik 软件工作室", .x = 78, .y = 144,
     .in = IDC_GROUPBOX2},
    {.id = IDC_LABEL23, .kind = Kind::kLabel, .text = "中国 北京", .x = 78, .y = 160,
     .in = IDC_GROUPBOX2},
    {.id = IDC_BITBTN2, .kind = Kind::kButton, .text = "帮助", .x = 80, .y = 232, .width = 75,
     .height = 25, .in = IDC_GROUPBOX2, .image = IDI_HELP},
};

// clang-format on

}  // namespace

const std::array<PageSpec, 5>& Pages() {
  static const std::array<PageSpec, 5> pages = {{
      {IDC_TABSHEET1, "热键设置", kHotkeyPage},
      {IDC_TABSHEET2, "收藏夹", kFavouritesPage},
      {IDC_TABSHEET3, "隐藏键设置", kHideKeysPage},
      {IDC_TABSHEET4, "定时提醒", kRemindersPage},
      {IDC_TABSHEET5, "选项", kOptionsPage},
  }};
  return pages;
}

}  // namespace tavik::win32
