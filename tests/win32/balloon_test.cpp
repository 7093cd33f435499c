// The tray icon's balloon: the record the adapter hands the shell, and what the shell shows.
#include <windows.h>
// Needs <windows.h> first.
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_ids.h"
#include "notification_area.h"
#include "text.h"

namespace tavik::win32 {
namespace {

// A window handle the records name; no shell looks at it.
const HWND kSomeWindow = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));

// The records the icon passes to the shell for its modifies: the tip `tip`, then a balloon.
std::vector<NOTIFYICONDATAW> BalloonRecords(HWND window, const std::string& tip,
                                            const std::string& text) {
  std::vector<NOTIFYICONDATAW> records;
  NotifyIcon icon([&](DWORD message, NOTIFYICONDATAW* data) {
    if (message == NIM_MODIFY) records.push_back(*data);
    return TRUE;
  });
  icon.SetWindow(window);
  icon.SetTip(tip);
  EXPECT_TRUE(icon.ShowBalloon(text));
  return records;
}

TEST(NotifyIcon, ABalloonIsAWarningTitledWithTheProgramsNameThatKeepsTheTip) {
  const auto records = BalloonRecords(kSomeWindow, "Tavik快键 — 已隐藏 2 个窗口",
                                      "以下热键已被其他程序占用：Ctrl+F1\n勾选即可。");
  ASSERT_EQ(records.size(), 2u);
  const NOTIFYICONDATAW& data = records[1];
  EXPECT_EQ(data.cbSize, sizeof(NOTIFYICONDATAW));
  EXPECT_EQ(data.hWnd, kSomeWindow);
  EXPECT_EQ(data.uID, 1u);
  // The balloon, and the tip of the moment as every modify carries it (with version 4 a modify
  // without NIF_SHOWTIP would leave the icon without its tip on Windows); icon and callback stay.
  EXPECT_EQ(data.uFlags, static_cast<UINT>(NIF_INFO | NIF_TIP | NIF_SHOWTIP));
  EXPECT_EQ(Narrow(data.szTip), "Tavik快键 — 已隐藏 2 个窗口");
  EXPECT_EQ(data.dwInfoFlags, static_cast<DWORD>(NIIF_WARNING));
  EXPECT_EQ(std::wstring(data.szInfo), Widen("以下热键已被其他程序占用：Ctrl+F1\n勾选即可。"));
  EXPECT_EQ(std::wstring(data.szInfoTitle), std::wstring(TAVIK_MAIN_TITLE));
}

TEST(NotifyIcon, ABalloonTooLongIsCutAtAWholeCharacter) {
  const struct {
    std::string text;
    std::wstring kept;  // ahead of the "…"; empty: the whole text
  } cases[] = {
      {std::string(255, 'a'), L""},
      {std::string(256, 'a'), std::wstring(254, L'a')},
      // U+20000 is two UTF-16 units: at the cut both go.
      {std::string(253, 'a') + "\xF0\xA0\x80\x80" + "bb", std::wstring(253, L'a')},
  };
  for (const auto& c : cases) {
    const auto records = BalloonRecords(kSomeWindow, "Tavik快键", c.text);
    ASSERT_EQ(records.size(), 2u);
    const std::wstring info(records[1].szInfo);
    SCOPED_TRACE(c.text.size());
    if (c.kept.empty()) {
      EXPECT_EQ(info, Widen(c.text));
    } else {
      EXPECT_EQ(info, c.kept + L"\u2026");
    }
  }
}

// A visible balloon tooltip of any process whose text is `text`.
struct BalloonSearch {
  std::wstring text;
  bool found = false;
};

BOOL CALLBACK FindBalloon(HWND hwnd, LPARAM lparam) {
  auto& search = *reinterpret_cast<BalloonSearch*>(lparam);
  wchar_t name[32];
  if (GetClassNameW(hwnd, name, 32) == 0 || std::wstring(name) != TOOLTIPS_CLASSW ||
      !IsWindowVisible(hwnd) || (GetWindowLongW(hwnd, GWL_STYLE) & TTS_BALLOON) == 0) {
    return TRUE;
  }
  wchar_t text[512]{};
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 2000,
                      nullptr);
  if (search.text == text) search.found = true;
  return !search.found;
}

bool BalloonShown(const std::string& text) {
  BalloonSearch search{Widen(text)};
  EnumWindows(&FindBalloon, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Whether `done` comes true within 5 s, this thread's messages handled meanwhile.
template <typename Done>
bool Within5s(Done done) {
  for (int i = 0; i < 250; ++i) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    if (done()) return true;
    Sleep(20);
  }
  return done();
}

// The shell takes the record: a balloon from the icon shows the text (Wine draws it as a balloon
// tooltip of its notification area), and goes with the icon.
TEST(NotifyIcon, ABalloonFromTheIconShowsItsText) {
  HWND window = CreateWindowExW(0, L"STATIC", L"balloon test", WS_POPUP, 0, 0, 10, 10, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  NotifyIcon icon;
  icon.SetWindow(window);
  EXPECT_FALSE(icon.ShowBalloon("没有图标"));  // no icon, no balloon
  ASSERT_TRUE(icon.Add());
  const std::string text = "以下热键已被其他程序占用：Ctrl+F1";
  ASSERT_TRUE(icon.ShowBalloon(text));
  EXPECT_TRUE(Within5s([&] { return BalloonShown(text); }));
  icon.Delete();
  EXPECT_TRUE(Within5s([&] { return !BalloonShown(text); }));
  DestroyWindow(window);
}

}  // namespace
}  // namespace tavik::win32
