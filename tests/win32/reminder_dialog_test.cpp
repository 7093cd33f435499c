// The reminder's boxes as the fakes of the unit tests promise them: each returns what the user
// chose with "稍后提醒" (0 for "知道了", Enter, Esc), the box of many missed one answer per
// notice in the order given; and they are made to come in front, keyboard first.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "control_ids.h"
#include "reminder_dialog.h"
#include "text.h"

namespace tavik::win32 {
namespace {

bool WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 250; ++i) {
    if (done()) return true;
    Sleep(20);
  }
  return done();
}

// This process's visible box of that caption.
HWND WaitBox(const wchar_t* title) {
  HWND box = nullptr;
  WaitFor([&] {
    box = FindWindowW(L"#32770", title);
    return box != nullptr && IsWindowVisible(box);
  });
  return box;
}

HWND Focus(HWND box) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &info);
  return info.hwndFocus;
}

std::string ItemText(HWND control) {
  return GetText(control);
}

// A key pressed where the box has its keyboard focus, as its modal loop reads it.
void Key(HWND box, WORD vk) {
  const HWND focus = Focus(box);
  PostMessageW(focus, WM_KEYDOWN, vk, 1);
  PostMessageW(focus, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
}

std::string Cell(HWND list, int row, int column) {
  wchar_t text[256] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 256;
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return Narrow(text);
}

class ReminderDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_WIN95_CLASSES | ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    owner_ = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300,
                             200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(owner_, nullptr);
    boxes_.SetOwner(owner_);
  }
  void TearDown() override {
    if (user_.joinable()) user_.join();
    DestroyWindow(owner_);
  }
  // The user, on a thread of their own, while the box runs on this one.
  void User(std::function<void()> act) { user_ = std::thread(std::move(act)); }

  HWND owner_ = nullptr;
  ReminderDialogs boxes_;
  std::thread user_;
};

TEST_F(ReminderDialogTest, TheBoxShowsItsLinesAndReturnsTheLengthChosenWithSnooze) {
  const ReminderNotice notice{"2026/12/16 8:30:15", "开会", "稍后提醒",
                              "稍后提醒时不运行执行程序：C:\\会议.exe"};
  bool seen = false;
  User([&] {
    const HWND box = WaitBox(TAVIK_REMINDER_TITLE);
    if (box == nullptr) return;
    seen = true;
    EXPECT_NE(GetWindowLongPtrW(box, GWL_STYLE) & DS_SETFOREGROUND, 0);
    EXPECT_NE(GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(GetWindow(box, GW_OWNER), owner_);
    EXPECT_FALSE(IsWindowEnabled(owner_));
    EXPECT_EQ(ItemText(GetDlgItem(box, IDC_REMINDER_MARK)), "稍后提醒");
    EXPECT_EQ(ItemText(GetDlgItem(box, IDC_REMINDER_MESSAGE)), "开会");
    EXPECT_EQ(ItemText(GetDlgItem(box, IDC_REMINDER_TIMELABEL)), "提醒时间：");
    EXPECT_EQ(ItemText(GetDlgItem(box, IDC_REMINDER_TIME)), "2026/12/16 8:30:15");
    EXPECT_EQ(ItemText(GetDlgItem(box, IDC_REMINDER_NOTE)), notice.note);
    EXPECT_EQ(ItemText(GetDlgItem(box, IDC_SNOOZE_LENGTH)), "30 分钟");  // as offered
    EXPECT_EQ(ItemText(GetDlgItem(box, IDOK)), "知道了");
    EXPECT_EQ(Focus(box), GetDlgItem(box, IDOK));
    RECT client{};
    GetClientRect(box, &client);
    EXPECT_EQ(client.right, 380);
    EXPECT_EQ(client.bottom, 200);
    SendMessageW(GetDlgItem(box, IDC_SNOOZE_LENGTH), CB_SETCURSEL, 1, 0);
    PostMessageW(GetDlgItem(box, IDC_SNOOZE), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(boxes_.ShowReminder(notice, 30), 10);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(IsWindowEnabled(owner_));
}

// A message of more lines than the box shows scrolls; a short one has no scroll bar.
TEST_F(ReminderDialogTest, ALongMessageScrolls) {
  std::string lines;
  for (int i = 1; i <= 12; ++i) lines += "第" + std::to_string(i) + "行\r\n";
  for (const std::string& message : {std::string("短的"), lines}) {
    User([&] {
      const HWND box = WaitBox(TAVIK_REMINDER_TITLE);
      if (box == nullptr) return;
      const auto style = GetWindowLongPtrW(GetDlgItem(box, IDC_REMINDER_MESSAGE), GWL_STYLE);
      EXPECT_EQ((style & WS_VSCROLL) != 0, message == lines);
      PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(boxes_.ShowReminder({"2026/12/16 8:30:15", message, "", ""}, 5), 0);
    user_.join();
  }
}

// Enter and Esc are "知道了"; Tab reaches the lengths, the arrow keys choose one, and Enter on
// "稍后提醒" puts the reminder off.
TEST_F(ReminderDialogTest, TheKeyboardAloneAnswersTheBox) {
  const ReminderNotice notice{"2026/12/16 8:30:15", "开会", "", ""};
  for (const WORD key : {VK_RETURN, VK_ESCAPE}) {
    User([&] {
      const HWND box = WaitBox(TAVIK_REMINDER_TITLE);
      if (box == nullptr) return;
      SendMessageW(GetDlgItem(box, IDC_SNOOZE_LENGTH), CB_SETCURSEL, 3, 0);
      Key(box, key);
    });
    EXPECT_EQ(boxes_.ShowReminder(notice, 5), 0) << key;
    user_.join();
  }
  User([&] {
    const HWND box = WaitBox(TAVIK_REMINDER_TITLE);
    if (box == nullptr) return;
    const HWND lengths = GetDlgItem(box, IDC_SNOOZE_LENGTH);
    Key(box, VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return Focus(box) == lengths; }));
    Key(box, VK_DOWN);
    EXPECT_TRUE(WaitFor([&] { return SendMessageW(lengths, CB_GETCURSEL, 0, 0) == 1; }));
    Key(box, VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return Focus(box) == GetDlgItem(box, IDC_SNOOZE); }));
    Key(box, VK_RETURN);
    // Whatever failed above: the box closes.
    if (!WaitFor([&] { return !IsWindow(box); })) PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(boxes_.ShowReminder(notice, 5), 10);
}

TEST_F(ReminderDialogTest, TheBoxOfManyMissedAnswersForEachInTheOrderGiven) {
  std::vector<ReminderNotice> notices;
  for (int i = 5; i >= 1; --i) {
    const std::string time = "2026/12/16 " + std::to_string(i + 4) + ":00:00";
    notices.push_back({time, "第" + std::to_string(i) + "个", "错过的提醒（应在 " + time + "）",
                       i == 2 ? "错过已超过一天，未运行执行程序：backup.exe" : ""});
  }
  User([&] {
    const HWND box = WaitBox(TAVIK_MISSED_TITLE);
    if (box == nullptr) return;
    const HWND list = GetDlgItem(box, IDC_MISSED_LIST);
    EXPECT_EQ(ItemText(GetDlgItem(box, IDC_MISSED_LABEL)), "错过了 5 个提醒，最近的在前：");
    EXPECT_EQ(ItemText(GetDlgItem(box, IDOK)), "全部知道了");
    EXPECT_EQ(Focus(box), list);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 5);
    for (int row = 0; row < 5; ++row) {
      const ReminderNotice& notice = notices[static_cast<std::size_t>(row)];
      EXPECT_EQ(Cell(list, row, 0), notice.time);
      EXPECT_EQ(Cell(list, row, 1), notice.message);
      EXPECT_EQ(Cell(list, row, 2), "");
      EXPECT_EQ(Cell(list, row, 3), notice.note);
    }
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 0);  // the latest, chosen
    const auto choose = [&](std::initializer_list<int> rows, int length) {
      ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
      for (const int row : rows) ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
      SendMessageW(GetDlgItem(box, IDC_SNOOZE_LENGTH), CB_SETCURSEL, length, 0);
      SendMessageW(GetDlgItem(box, IDC_SNOOZE), BM_CLICK, 0, 0);
    };
    choose({1, 3}, 2);
    choose({4}, 0);
    EXPECT_EQ(Cell(list, 1, 2), "30 分钟后");
    EXPECT_EQ(Cell(list, 4, 2), "5 分钟后");
    EXPECT_EQ(Cell(list, 0, 2), "");
    EXPECT_TRUE(IsWindow(box));  // "稍后提醒" leaves the box open for the others
    PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(boxes_.ShowMissedReminders(notices, 10), (std::vector<int>{0, 30, 0, 30, 5}));
}

}  // namespace
}  // namespace tavik::win32
