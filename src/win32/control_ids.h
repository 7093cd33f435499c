// Control identifiers of the main window. The e2e driver includes this header too, so that it
// finds a control the way the program names it.
#pragma once

// Window class and caption of the main window.
#define TAVIK_MAIN_CLASS L"TTavikHotKeyForm"
#define TAVIK_MAIN_TITLE L"Tavik\u5FEB\u952E\u5DE5\u5177\u7BB1"

enum ControlId : int {
  IDC_PAGECONTROL = 1000,
  IDC_TABSHEET1 = 1001,  // 热键设置
  IDC_TABSHEET2 = 1002,  // 收藏夹
  IDC_TABSHEET3 = 1003,  // 隐藏键设置
  IDC_TABSHEET4 = 1004,  // 定时提醒
  IDC_TABSHEET5 = 1005,  // 选项

  // Page 0, hotkeys.
  IDC_GROUPBOX6 = 1100,
  IDC_LISTVIEW1 = 1101,
  IDC_LABEL1 = 1102,
  IDC_COMBOBOX1 = 1103,
  IDC_OPENFILEBTN1 = 1104,
  IDC_HTTPBTN = 1105,
  IDC_LABEL2 = 1106,
  IDC_HOTKEY1 = 1107,
  IDC_ADDBTN = 1108,
  IDC_EFFECTBTN = 1109,
  IDC_DELBTN = 1110,
  IDC_PROPERTIESBTN = 1111,

  // Page 1, favourites.
  IDC_STATICTEXT1 = 1200,
  IDC_LISTVIEW2 = 1201,
  IDC_LABEL4 = 1202,
  IDC_COMBOBOX2 = 1203,
  IDC_OPENFILEBTN2 = 1204,
  IDC_HTTPBTN1 = 1205,
  IDC_LABEL5 = 1206,
  IDC_NAMEEDIT = 1207,
  IDC_SPEEDBUTTON1 = 1208,
  IDC_SPEEDBUTTON2 = 1209,

  // Page 2, hide keys.
  IDC_GROUPBOX3 = 1300,
  IDC_LABEL6 = 1301,
  IDC_HIDEALLHOTKEY = 1302,
  IDC_LABEL7 = 1303,
  IDC_HIDEACTIVEHOTKEY = 1304,
  IDC_GROUPBOX4 = 1305,
  IDC_LABEL3 = 1306,
  IDC_HIDETITLEHOTKEY = 1307,
  IDC_LABEL10 = 1308,
  IDC_TITLEEDIT = 1309,
  IDC_ADDTITLEBTN = 1310,
  IDC_DELTITLEBTN = 1311,
  IDC_LABEL9 = 1312,
  IDC_LISTBOX1 = 1313,
  IDC_GROUPBOX5 = 1314,
  IDC_LABEL11 = 1315,
  IDC_HIDECLASSHOTKEY = 1316,
  IDC_LABEL12 = 1317,
  IDC_COMBOBOX3 = 1318,
  IDC_ADDCLASSBTN = 1319,
  IDC_DELCLASSBTN = 1320,
  IDC_LABEL19 = 1321,
  IDC_LISTBOX2 = 1322,
  IDC_APPLYBTN = 1323,
  IDC_BITBTN1 = 1324,

  // Page 3, reminders.
  IDC_GROUPBOX7 = 1400,
  IDC_LISTVIEW3 = 1401,
  IDC_LABEL14 = 1402,
  IDC_NOWTIMELABEL = 1403,
  IDC_DATETIMEPICKER1 = 1404,
  IDC_LABEL18 = 1405,
  IDC_TCOMBOBOX = 1406,
  IDC_LABEL15 = 1407,
  IDC_TIMECOMBOBOX = 1408,
  IDC_IMAGE1 = 1409,
  IDC_LABEL16 = 1410,
  IDC_MSGEDIT = 1411,
  IDC_LABEL13 = 1412,
  IDC_EXEEDIT = 1413,
  IDC_OPENEXEBTN = 1414,
  IDC_SPEEDBUTTON5 = 1415,
  IDC_SPEEDBUTTON3 = 1416,

  // Page 4, options.
  IDC_GROUPBOX1 = 1500,
  IDC_AUTORUNCHECKBOX = 1501,
  IDC_TRAYHIDECHECKBOX = 1502,
  IDC_APPHIDECHECKBOX = 1503,
  IDC_PROGCHECKBOX = 1504,
  IDC_SHELLTRAYCHECKBOX = 1505,
  IDC_CLOCKCHECKBOX = 1506,
  IDC_LABEL8 = 1507,
  IDC_MYHOTKEY = 1508,
  IDC_SPEEDBUTTON4 = 1509,
  IDC_GROUPBOX2 = 1510,
  IDC_IMAGE2 = 1511,
  IDC_LABEL26 = 1512,
  IDC_HOMEPAGELABEL = 1513,
  IDC_LABEL20 = 1514,
  IDC_EMAILLABEL = 1515,
  IDC_LABEL21 = 1516,
  IDC_LABEL22 = 1517,
  IDC_LABEL23 = 1518,
  IDC_BITBTN2 = 1519,
  IDC_EXPORTBTN = 1520,  // 导出设置…
  IDC_IMPORTBTN = 1521,  // 导入设置…
  // Where the data lives: a label, and the folder's path as a link that opens it.
  IDC_LABEL27 = 1530,
  IDC_DATAFOLDERLABEL = 1531,
};

// The "属性" dialog of a hotkey entry (its buttons are IDOK "确定" and IDCANCEL "取消"), and the
// command of the hotkey list's context menu that opens it.
#define TAVIK_PROPERTIES_TITLE L"\u5C5E\u6027"

enum PropertiesId : int {
  IDC_PROP_KEYS = 1700,
  IDC_PROP_TARGET = 1701,
  IDC_PROP_SWITCH = 1702,
  IDC_PROP_WINDOWLABEL = 1703,
  IDC_PROP_WINDOW = 1704,
  IDC_PROP_ADMIN = 1705,
  IDM_PROPERTIES = 1710,
};

// The desktop clock's window class and caption, and the commands of its context menu.
#define TAVIK_CLOCK_CLASS L"TClockForm"
#define TAVIK_CLOCK_TITLE L"ClockForm"

enum ClockCommandId : int {
  IDM_CLOCK_N2 = 1600,  // 隐藏时钟(&H)
  IDM_CLOCK_N1 = 1601,  // 显示主窗(&S)
};

// The reminder's own box and the box of many missed reminders: their captions and controls.
// "知道了" and "全部知道了" are IDOK, the default button.
#define TAVIK_REMINDER_TITLE L"\u5B9A\u65F6\u63D0\u9192"      // 定时提醒
#define TAVIK_MISSED_TITLE L"\u9519\u8FC7\u7684\u63D0\u9192"  // 错过的提醒

enum ReminderBoxId : int {
  IDC_REMINDER_ICON = 1700,
  IDC_REMINDER_MARK = 1701,  // 错过的提醒（应在 …）, 稍后提醒
  IDC_REMINDER_MESSAGE = 1702,
  IDC_REMINDER_TIMELABEL = 1703,  // 提醒时间：
  IDC_REMINDER_TIME = 1704,
  IDC_REMINDER_NOTE = 1705,  // a program not run
  IDC_SNOOZE_LENGTH = 1706,  // 5 分钟, 10 分钟, 30 分钟, 1 小时
  IDC_SNOOZE = 1707,         // 稍后提醒
  IDC_MISSED_LABEL = 1710,
  IDC_MISSED_LIST = 1711,  // 应提醒时间, 提醒内容, 稍后提醒, 备注
};
