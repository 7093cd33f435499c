// The pages and the clock at the display's scale: every control where the window's layout puts
// it, times the scale; no two controls over each other; and a move to a monitor of another DPI
// lays the window out again. The test command runs the scenarios named "Scaled" again in Wine
// prefixes of 144 and 192 DPI (LogPixels), where they also save screenshots.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "scenario.h"
#include "ui/banner.h"

namespace scenario {
namespace {

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

// How a control's rectangle is checked against its row of the layout.
enum Check {
  kWhole,     // place and size
  kPlace,     // place only: a label sized to its text, a box sized to its caption
  kNoHeight,  // place and width: a drop-down box, as high as its font makes it
};

// A control as the window's layout gives it at 96 DPI: position within its parent (the page or
// the group box `in`), size.
struct Placed {
  int id;
  int x, y, width, height;
  int in = 0;
  Check check = kWhole;
};

struct PageLayout {
  int page;
  int sheet;  // the page's window
  std::vector<Placed> controls;
};

// The layout of the five pages, as the window's layout lists it.
const std::vector<PageLayout>& Pages() {
  static const std::vector<PageLayout> pages = {
      {0,
       IDC_TABSHEET1,
       {{IDC_GROUPBOX6, 8, 0, 425, 297},
        {IDC_LISTVIEW1, 8, 10, 409, 217, IDC_GROUPBOX6},
        {IDC_LABEL1, 8, 239, 0, 0, IDC_GROUPBOX6, kPlace},
        {IDC_COMBOBOX1, 80, 235, 233, 0, IDC_GROUPBOX6, kNoHeight},
        {IDC_OPENFILEBTN1, 320, 234, 23, 22, IDC_GROUPBOX6},
        {IDC_HTTPBTN, 346, 234, 22, 22, IDC_GROUPBOX6},
        {IDC_PROPERTIESBTN, 372, 234, 45, 22, IDC_GROUPBOX6},
        {IDC_LABEL2, 8, 265, 0, 0, IDC_GROUPBOX6, kPlace},
        {IDC_HOTKEY1, 80, 262, 121, 19, IDC_GROUPBOX6},
        {IDC_ADDBTN, 208, 260, 65, 22, IDC_GROUPBOX6},
        {IDC_EFFECTBTN, 280, 260, 65, 22, IDC_GROUPBOX6},
        {IDC_DELBTN, 352, 260, 65, 22, IDC_GROUPBOX6}}},
      {1,
       IDC_TABSHEET2,
       {{IDC_STATICTEXT1, 16, 8, 409, 17},
        {IDC_LISTVIEW2, 16, 32, 409, 201},
        {IDC_LABEL4, 16, 245, 0, 0, 0, kPlace},
        {IDC_COMBOBOX2, 80, 241, 273, 0, 0, kNoHeight},
        {IDC_OPENFILEBTN2, 360, 240, 23, 22},
        {IDC_HTTPBTN1, 392, 240, 23, 22},
        {IDC_LABEL5, 16, 269, 0, 0, 0, kPlace},
        {IDC_NAMEEDIT, 80, 265, 137, 20},
        {IDC_SPEEDBUTTON1, 224, 264, 60, 22},
        {IDC_SPEEDBUTTON2, 296, 264, 60, 22}}},
      {2,
       IDC_TABSHEET3,
       {{IDC_GROUPBOX3, 8, 0, 417, 265},
        {IDC_LABEL6, 16, 19, 0, 0, IDC_GROUPBOX3, kPlace},
        {IDC_HIDEALLHOTKEY, 96, 16, 100, 19, IDC_GROUPBOX3},
        {IDC_LABEL7, 208, 19, 0, 0, IDC_GROUPBOX3, kPlace},
        {IDC_HIDEACTIVEHOTKEY, 296, 16, 100, 19, IDC_GROUPBOX3},
        {IDC_GROUPBOX4, 16, 48, 385, 100, IDC_GROUPBOX3},
        {IDC_LABEL3, 16, 16, 0, 0, IDC_GROUPBOX4, kPlace},
        {IDC_HIDETITLEHOTKEY, 16, 29, 105, 19, IDC_GROUPBOX4},
        {IDC_LABEL10, 16, 53, 0, 0, IDC_GROUPBOX4, kPlace},
        {IDC_TITLEEDIT, 16, 66, 105, 20, IDC_GROUPBOX4},
        {IDC_ADDTITLEBTN, 144, 30, 45, 17, IDC_GROUPBOX4},
        {IDC_DELTITLEBTN, 144, 54, 45, 17, IDC_GROUPBOX4},
        {IDC_LABEL9, 200, 16, 0, 0, IDC_GROUPBOX4, kPlace},
        {IDC_LISTBOX1, 200, 32, 177, 57, IDC_GROUPBOX4},
        {IDC_GROUPBOX5, 16, 152, 385, 100, IDC_GROUPBOX3},
        {IDC_LABEL11, 8, 18, 0, 0, IDC_GROUPBOX5, kPlace},
        {IDC_HIDECLASSHOTKEY, 8, 31, 113, 19, IDC_GROUPBOX5},
        {IDC_LABEL12, 8, 54, 0, 0, IDC_GROUPBOX5, kPlace},
        {IDC_COMBOBOX3, 8, 66, 121, 0, IDC_GROUPBOX5, kNoHeight},
        {IDC_ADDCLASSBTN, 144, 30, 45, 17, IDC_GROUPBOX5},
        {IDC_DELCLASSBTN, 144, 54, 45, 17, IDC_GROUPBOX5},
        {IDC_LABEL19, 200, 16, 0, 0, IDC_GROUPBOX5, kPlace},
        {IDC_LISTBOX2, 200, 32, 177, 57, IDC_GROUPBOX5},
        {IDC_APPLYBTN, 103, 272, 75, 25},
        {IDC_BITBTN1, 263, 272, 75, 25}}},
      {3,
       IDC_TABSHEET4,
       {{IDC_GROUPBOX7, 16, 0, 417, 289},
        {IDC_LISTVIEW3, 8, 16, 401, 169, IDC_GROUPBOX7},
        {IDC_LABEL14, 16, 191, 0, 0, IDC_GROUPBOX7, kPlace},
        {IDC_NOWTIMELABEL, 124, 189, 53, 16, IDC_GROUPBOX7},
        {IDC_DATETIMEPICKER1, 16, 206, 161, 20, IDC_GROUPBOX7},
        {IDC_LABEL18, 192, 191, 0, 0, IDC_GROUPBOX7, kPlace},
        {IDC_TCOMBOBOX, 192, 206, 89, 0, IDC_GROUPBOX7, kNoHeight},
        {IDC_LABEL15, 296, 191, 0, 0, IDC_GROUPBOX7, kPlace},
        {IDC_TIMECOMBOBOX, 296, 206, 49, 0, IDC_GROUPBOX7, kNoHeight},
        {IDC_IMAGE1, 368, 192, 32, 32, IDC_GROUPBOX7},
        {IDC_LABEL16, 16, 236, 0, 0, IDC_GROUPBOX7, kPlace},
        {IDC_MSGEDIT, 80, 232, 329, 20, IDC_GROUPBOX7},
        {IDC_LABEL13, 16, 261, 0, 0, IDC_GROUPBOX7, kPlace},
        {IDC_EXEEDIT, 80, 257, 145, 20, IDC_GROUPBOX7},
        {IDC_OPENEXEBTN, 232, 256, 23, 22, IDC_GROUPBOX7},
        {IDC_SPEEDBUTTON5, 273, 256, 65, 22, IDC_GROUPBOX7},
        {IDC_SPEEDBUTTON3, 342, 256, 65, 22, IDC_GROUPBOX7}}},
      {4,
       IDC_TABSHEET5,
       {{IDC_GROUPBOX1, 16, 8, 169, 281},
        {IDC_AUTORUNCHECKBOX, 16, 16, 0, 0, IDC_GROUPBOX1, kPlace},
        {IDC_TRAYHIDECHECKBOX, 16, 40, 137, 17, IDC_GROUPBOX1},
        {IDC_APPHIDECHECKBOX, 16, 64, 137, 17, IDC_GROUPBOX1},
        {IDC_PROGCHECKBOX, 16, 90, 145, 17, IDC_GROUPBOX1},
        {IDC_SHELLTRAYCHECKBOX, 16, 114, 137, 17, IDC_GROUPBOX1},
        {IDC_CLOCKCHECKBOX, 16, 138, 97, 17, IDC_GROUPBOX1},
        {IDC_LABEL8, 16, 200, 0, 0, IDC_GROUPBOX1, kPlace},
        {IDC_MYHOTKEY, 16, 221, 121, 19, IDC_GROUPBOX1},
        {IDC_SPEEDBUTTON4, 16, 251, 65, 22, IDC_GROUPBOX1},
        {IDC_GROUPBOX2, 192, 8, 241, 281},
        {IDC_IMAGE2, 40, 16, 163, 31, IDC_GROUPBOX2},
        {IDC_LABEL26, 16, 72, 0, 0, IDC_GROUPBOX2, kPlace},
        {IDC_HOMEPAGELABEL, 78, 72, 0, 0, IDC_GROUPBOX2, kPlace},
        {IDC_LABEL20, 16, 100, 0, 0, IDC_GROUPBOX2, kPlace},
        {IDC_EMAILLABEL, 78, 100, 0, 0, IDC_GROUPBOX2, kPlace},
        {IDC_LABEL21, 16, 128, 0, 0, IDC_GROUPBOX2, kPlace},
        {IDC_LABEL22, 78, 128, 0, 0, IDC_GROUPBOX2, kPlace},
        {IDC_LABEL23, 78, 144, 0, 0, IDC_GROUPBOX2, kPlace},
        {IDC_LABEL27, 16, 172, 0, 0, IDC_GROUPBOX2, kPlace},
        {IDC_DATAFOLDERLABEL, 78, 172, 147, 0, IDC_GROUPBOX2, kNoHeight},
        {IDC_EXPORTBTN, 30, 204, 85, 25, IDC_GROUPBOX2},
        {IDC_IMPORTBTN, 126, 204, 85, 25, IDC_GROUPBOX2},
        {IDC_BITBTN2, 80, 248, 75, 25, IDC_GROUPBOX2}}},
  };
  return pages;
}

// The group boxes' own rows hold the origin of what lies in them.
POINT InParent(const std::vector<Placed>& controls, const Placed& control) {
  POINT at{control.x, control.y};
  for (int in = control.in; in != 0;) {
    const Placed* group = nullptr;
    for (const Placed& row : controls) {
      if (row.id == in) group = &row;
    }
    if (group == nullptr) break;
    at.x += group->x;
    at.y += group->y;
    in = group->in;
  }
  return at;
}

// The reminder's own box and the box of many missed reminders, as their tables lay them out,
// within their client areas.
const Placed kReminderBox[] = {{IDC_REMINDER_ICON, 16, 16, 32, 32},
                               {IDC_REMINDER_MARK, 64, 14, 300, 16},
                               {IDC_REMINDER_MESSAGE, 64, 34, 300, 70},
                               {IDC_REMINDER_TIMELABEL, 64, 112, 0, 0, 0, kPlace},
                               {IDC_REMINDER_TIME, 128, 112, 236, 16},
                               {IDC_REMINDER_NOTE, 64, 132, 300, 28},
                               {IDC_SNOOZE_LENGTH, 16, 166, 80, 0, 0, kNoHeight},
                               {IDC_SNOOZE, 104, 165, 75, 25},
                               {IDOK, 289, 165, 75, 25}};
constexpr SIZE kReminderBoxClient{380, 200};
const Placed kMissedBox[] = {{IDC_MISSED_LABEL, 16, 12, 488, 16},
                             {IDC_MISSED_LIST, 16, 32, 488, 220},
                             {IDC_SNOOZE_LENGTH, 16, 266, 80, 0, 0, kNoHeight},
                             {IDC_SNOOZE, 104, 265, 75, 25},
                             {IDOK, 409, 265, 95, 25}};
constexpr SIZE kMissedBoxClient{520, 300};

int Scaled(int pixels, UINT dpi) {
  return static_cast<int>(std::lround(pixels * static_cast<double>(dpi) / 96.0));
}

UINT ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const UINT dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
  ReleaseDC(nullptr, screen);
  return dpi;
}

std::string Shots() {
  const char* shots = std::getenv("TAVIK_SCREENSHOTS");
  return shots != nullptr ? ToWindowsPath(shots) : std::string();
}

class ScaledScenario : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    SetCursorPos(100, 600);  // away from the clock
    main_ = Start(program_);
    ASSERT_NE(main_, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Visible(main_); }));
    tab_ = Control(main_, IDC_PAGECONTROL);
  }
  void TearDown() override {
    SetCursorPos(100, 600);
    if (program_ && !program_->Exited()) CloseWithButton(*program_, main_);
  }

  // Every control of the page where the layout puts it at `dpi`, within 2 pixels; and no two
  // controls but the group boxes over each other, so that no text is cut or covered.
  void ExpectPageAt(const PageLayout& page, UINT dpi) {
    SCOPED_TRACE("page " + std::to_string(page.page) + " at " + std::to_string(dpi) + " DPI");
    ASSERT_TRUE(ClickTab(tab_, page.page));
    RECT sheet{};
    GetWindowRect(Control(main_, page.sheet), &sheet);
    ExpectPlacedAt(main_, {sheet.left, sheet.top}, page.controls, dpi);
  }

  // The controls of `top` where their layout puts them at `dpi` from `origin` on the screen.
  void ExpectPlacedAt(HWND top, POINT origin, const std::vector<Placed>& controls, UINT dpi) {
    std::vector<std::pair<int, RECT>> placed;
    for (const Placed& control : controls) {
      SCOPED_TRACE("control " + std::to_string(control.id));
      HWND hwnd = Control(top, control.id);
      ASSERT_NE(hwnd, nullptr);
      RECT rect{};
      GetWindowRect(hwnd, &rect);
      const POINT at = InParent(controls, control);
      EXPECT_NEAR(rect.left - origin.x, Scaled(at.x, dpi), 2);
      EXPECT_NEAR(rect.top - origin.y, Scaled(at.y, dpi), 2);
      if (control.check != kPlace) {
        EXPECT_NEAR(rect.right - rect.left, Scaled(control.width, dpi), 2);
      }
      if (control.check == kWhole) {
        EXPECT_NEAR(rect.bottom - rect.top, Scaled(control.height, dpi), 2);
      }
      if (ClassName(hwnd) != "Button" ||
          (GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX) {
        placed.emplace_back(control.id, rect);
      }
    }
    // The layout itself lets a label touch its neighbour by a few pixels: "隐藏所有窗口：" runs
    // 4 pixels (at 96 DPI) under its field, the blank half of its colon; a label's last pixel
    // rows may reach the top of the box below it.
    const int allowed = Scaled(4, dpi);
    for (std::size_t i = 0; i < placed.size(); ++i) {
      for (std::size_t k = i + 1; k < placed.size(); ++k) {
        RECT both{};
        if (!IntersectRect(&both, &placed[i].second, &placed[k].second)) continue;
        EXPECT_LE(std::min(both.right - both.left, both.bottom - both.top), allowed)
            << "controls " << placed[i].first << " and " << placed[k].first << " overlap";
      }
    }
  }

  // A reminder's box: its client area and its controls at `dpi`, and a screenshot.
  void ExpectBoxAt(HWND box, SIZE client, const std::vector<Placed>& controls, UINT dpi,
                   const std::string& name) {
    SCOPED_TRACE(name + " at " + std::to_string(dpi) + " DPI");
    RECT area{};
    GetClientRect(box, &area);
    EXPECT_NEAR(area.right, Scaled(client.cx, dpi), 2);
    EXPECT_NEAR(area.bottom, Scaled(client.cy, dpi), 2);
    POINT origin{0, 0};
    ClientToScreen(box, &origin);
    ExpectPlacedAt(box, origin, controls, dpi);
    if (!Shots().empty()) {
      RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      EXPECT_TRUE(SaveWindowBmp(
          box, Widen(Shots() + "\\scaled-" + std::to_string(dpi) + "-" + name + ".bmp")));
    }
  }

  // The client area is the page control, the columns follow the scale, the rows the font.
  void ExpectFrameAt(UINT dpi) {
    RECT client{};
    GetClientRect(main_, &client);
    EXPECT_NEAR(client.right, Scaled(449, dpi), 2);
    EXPECT_NEAR(client.bottom, Scaled(329, dpi), 2);
    ASSERT_TRUE(ClickTab(tab_, 0));
    HWND list = Control(main_, IDC_LISTVIEW1);
    EXPECT_NEAR(ColumnWidth(list, 0), Scaled(100, dpi), 2);
    EXPECT_NEAR(ColumnWidth(list, 1), Scaled(300, dpi), 2);
    EXPECT_GE(ListRowHeight(list), Scaled(12, dpi) + 2);  // the font's 12 pixels and a margin
  }

  std::unique_ptr<Program> program_;
  HWND main_ = nullptr;
  HWND tab_ = nullptr;
};

TEST_F(ScaledScenario, EveryPageIsLaidOutAtTheDisplaysScale) {
  const UINT dpi = ScreenDpi();
  ExpectFrameAt(dpi);
  for (const PageLayout& page : Pages()) {
    ExpectPageAt(page, dpi);
    if (!Shots().empty()) {
      EXPECT_TRUE(SaveWindowBmp(main_, Widen(Shots() + "\\scaled-" + std::to_string(dpi) + "-page" +
                                             std::to_string(page.page) + ".bmp")));
    }
  }
}

// The "属性" dialog of an entry at the display's scale: its size and its controls where its
// layout puts them, none over another; Esc closes it.
TEST_F(ScaledScenario, ThePropertiesDialogIsLaidOutAtTheDisplaysScale) {
  const UINT dpi = ScreenDpi();
  ListSelect(Control(main_, IDC_LISTVIEW1), 4);  // Ctrl+N, 记事本
  Click(Control(main_, IDC_PROPERTIESBTN));
  HWND dialog = WaitMessageBox(program_->Pid());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(WindowTitle(dialog), "属性");
  RECT client{};
  GetClientRect(dialog, &client);
  EXPECT_NEAR(client.right, Scaled(316, dpi), 2);
  EXPECT_NEAR(client.bottom, Scaled(165, dpi), 2);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  const PageLayout layout{-1,
                          0,
                          {{IDC_PROP_KEYS, 12, 12, 292, 14},
                           {IDC_PROP_TARGET, 12, 30, 292, 14},
                           {IDC_PROP_SWITCH, 12, 54, 0, 0, 0, kPlace},
                           {IDC_PROP_WINDOWLABEL, 12, 83, 0, 0, 0, kPlace},
                           {IDC_PROP_WINDOW, 52, 79, 100, 0, 0, kNoHeight},
                           {IDC_PROP_ADMIN, 12, 108, 0, 0, 0, kPlace},
                           {IDOK, 148, 130, 75, 25},
                           {IDCANCEL, 229, 130, 75, 25}}};
  ExpectPlacedAt(dialog, origin, layout.controls, dpi);
  EXPECT_EQ(Text(GetDlgItem(dialog, IDC_PROP_KEYS)), "热键：Ctrl+N");
  EXPECT_EQ(ComboItems(GetDlgItem(dialog, IDC_PROP_WINDOW)),
            (std::vector<std::string>{"普通", "最小化", "最大化"}));
  // The check boxes' captions fit in the dialog.
  for (int id : {IDC_PROP_SWITCH, IDC_PROP_ADMIN}) {
    RECT box{};
    GetWindowRect(GetDlgItem(dialog, id), &box);
    EXPECT_LE(box.right - origin.x, client.right) << id;
  }
  if (!Shots().empty()) {
    ASSERT_TRUE(BringToFront(dialog));
    EXPECT_TRUE(SaveWindowBmp(
        dialog, Widen(Shots() + "\\scaled-" + std::to_string(dpi) + "-properties.bmp")));
  }
  ASSERT_TRUE(BringToFront(dialog));
  PressKeys({VK_ESCAPE});
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
}

// The options page's banner is drawn for the display's scale: outside the square of the icon
// (the program icon's frame of that size), it is the very picture the program draws at this
// DPI, pixel for pixel; a smaller one stretched would blend its letters into the background.
TEST_F(ScaledScenario, TheBannerIsDrawnAtTheDisplaysScale) {
  const UINT dpi = ScreenDpi();
  ASSERT_TRUE(ClickTab(tab_, 4));
  HWND banner = Control(main_, IDC_IMAGE2);
  const tavik::BannerPicture expected = tavik::DrawBanner(static_cast<int>(dpi));
  RECT rect{};
  GetWindowRect(banner, &rect);
  ASSERT_EQ(rect.right - rect.left, expected.width);
  ASSERT_EQ(rect.bottom - rect.top, expected.height);
  const std::vector<std::uint32_t> shown = WindowPixels(banner);
  ASSERT_EQ(shown.size(), expected.pixels.size());
  int wrong = 0;
  int icon = 0;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y * expected.width + x);
      const bool in_icon = x >= expected.icon_x && x < expected.icon_x + expected.icon_side &&
                           y >= expected.icon_y && y < expected.icon_y + expected.icon_side;
      if (in_icon) {
        icon += shown[at] != expected.pixels[at];
      } else {
        wrong += shown[at] != expected.pixels[at];
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  // And the key cap is there.
  EXPECT_GT(icon * 4, expected.icon_side * expected.icon_side);
}

// The clock is pixel art: a whole number of times as large, the number nearest to the scale;
// centred; at rest only its two bottom rows of squares show, and slid down it hangs fully in
// view from the top edge.
TEST_F(ScaledScenario, TheClockIsAWholeNumberOfTimesAsLargeAndRestsAsAt96Dpi) {
  const UINT dpi = ScreenDpi();
  HWND clock = FindTopWindow(program_->Pid(), "TClockForm", "ClockForm");
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(clock); }));
  RECT rest{};
  GetWindowRect(clock, &rest);
  const int width = rest.right - rest.left;
  const int height = rest.bottom - rest.top;
  ASSERT_EQ(width % 121, 0) << width;
  const int factor = width / 121;
  EXPECT_EQ(height, 35 * factor);
  EXPECT_LE(std::abs(factor - dpi / 96.0), 0.5) << dpi;
  EXPECT_EQ(rest.bottom, 2 * factor);
  EXPECT_LE(std::abs((rest.left + rest.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2), 1);

  // Touched, it slides down until it hangs from the top edge.
  ASSERT_TRUE(SlideClockDown(clock));
  if (!Shots().empty()) {
    EXPECT_TRUE(
        SaveWindowBmp(clock, Widen(Shots() + "\\scaled-" + std::to_string(dpi) + "-clock.bmp")));
  }
}

// The reminder's boxes at the display's scale: four reminders that fell due while the program
// was not running come in the box of many missed, one due just after the start in its own box.
// On a busy machine the start may take until that one is due: its box then comes first.
TEST_F(ScaledScenario, TheReminderBoxesAreLaidOutAtTheDisplaysScale) {
  const UINT dpi = ScreenDpi();
  CloseWithButton(*program_, main_);
  const SYSTEMTIME missed = LocalTimeIn(1);
  std::vector<std::string> lines;
  for (const char* message : {"交周报", "给花浇水", "备份照片", "订会议室"}) {
    lines.insert(lines.end(), {TimeText(missed), "当次有效", "1", message, ""});
  }
  WaitUntil([&] { return SecondsSince(missed) >= 2; });
  const SYSTEMTIME due = LocalTimeIn(5);
  lines.insert(lines.end(), {TimeText(due), "当次有效", "1",
                             "下午三点在二楼会议室开项目周会，请带上本周的进度表和问题清单", ""});
  WriteFile(DataFile("Alarm.txt"), Lines(lines));
  main_ = Start(program_);
  ASSERT_NE(main_, nullptr);

  bool missed_box = false;
  bool due_box = false;
  while (!missed_box || !due_box) {
    HWND box = WaitMessageBox(program_->Pid());
    ASSERT_NE(box, nullptr) << (missed_box ? "the reminder due after the start did not fire"
                                           : "the missed reminders did not fire");
    HWND list = GetDlgItem(box, IDC_MISSED_LIST);
    if (list != nullptr) {
      ASSERT_FALSE(missed_box) << "a second box of many missed";
      missed_box = true;
      ExpectBoxAt(box, kMissedBoxClient, {std::begin(kMissedBox), std::end(kMissedBox)}, dpi,
                  "reminder-missed");
      EXPECT_NEAR(ColumnWidth(list, 0), Scaled(130, dpi), 2);
      EXPECT_GE(ListRowHeight(list), Scaled(12, dpi) + 2);
    } else {
      ASSERT_FALSE(due_box) << "a second reminder's own box";
      due_box = true;
      ExpectBoxAt(box, kReminderBoxClient, {std::begin(kReminderBox), std::end(kReminderBox)}, dpi,
                  "reminder-box");
    }
    ASSERT_TRUE(AnswerOk(box));
  }
}

// A move to a monitor of 144 DPI, then back: the window takes the suggested place and lays its
// pages out for the new DPI; the clock stays at the primary monitor's.
TEST_F(ScaledScenario, AMoveToAMonitorOfAnotherDpiLaysTheWindowOutAgain) {
  const UINT dpi = ScreenDpi();
  const UINT other = dpi == 144 ? 192 : 144;
  RECT before{};
  GetWindowRect(main_, &before);
  const RECT suggested{before.left + 40, before.top + 30,
                       before.left + 40 + Scaled(before.right - before.left, other * 96 / dpi),
                       before.top + 30 + Scaled(before.bottom - before.top, other * 96 / dpi)};
  SendDpiChanged(main_, other, suggested);
  RECT after{};
  GetWindowRect(main_, &after);
  EXPECT_EQ(after.left, suggested.left);
  EXPECT_EQ(after.top, suggested.top);
  ExpectFrameAt(other);
  ExpectPageAt(Pages()[0], other);
  ExpectPageAt(Pages()[4], other);
  if (!Shots().empty()) {
    EXPECT_TRUE(SaveWindowBmp(
        main_, Widen(Shots() + "\\dpi-changed-" + std::to_string(other) + "-page4.bmp")));
  }

  SendDpiChanged(main_, dpi, before);
  GetWindowRect(main_, &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  ExpectPageAt(Pages()[4], dpi);

  HWND clock = FindTopWindow(program_->Pid(), "TClockForm", "ClockForm");
  ASSERT_NE(clock, nullptr);
  RECT clock_before{};
  GetWindowRect(clock, &clock_before);
  // Windows tells the clock the DPI of the monitor that most of its window lies on, which at
  // rest is the one above the primary, if any: the clock keeps the primary monitor's scale, and
  // its place there.
  SendDpiChanged(clock, 96 * 3, {});
  RECT clock_after{};
  GetWindowRect(clock, &clock_after);
  EXPECT_EQ(clock_after.left, clock_before.left);
  EXPECT_EQ(clock_after.right, clock_before.right);
  EXPECT_EQ(clock_after.bottom, clock_before.bottom);
}

}  // namespace
}  // namespace scenario
