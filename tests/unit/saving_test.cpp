// What the program keeps on disk while it runs: every change to a list or a setting is written
// soon after it is made, a failed write is reported once and tried again, nothing unchanged is
// rewritten, and the settings outlast the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/autorun.h"
#include "app/hotkey_form.h"
#include "app/settings.h"
#include "base/list_file.h"
#include "fake_ports.h"

namespace tavik {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using Lines = std::vector<std::string>;
using Rows = std::vector<Lines>;

class SavingTest : public ::testing::Test {
 protected:
  std::string Exe() const { return PathToUtf8(dir.path() / "工具" / "TavikHotkey.exe"); }
  std::filesystem::path Data() const { return dir.path() / "工具" / "data"; }
  void SetUp() override { std::filesystem::create_directories(Data()); }

  // A copy of the program in the folder, started; the one before it has ended.
  TTavikHotKeyForm& Run(std::vector<std::string> args = {}) {
    if (form) form->FormDestroy();
    fake.session.claimed = false;
    fake.window.save_timers.clear();
    form = std::make_unique<TTavikHotKeyForm>(fake.ports());
    form->FormCreate(Exe(), args);
    return *form;
  }
  // The rows the file holds now.
  Rows FileRows(const char* name, std::size_t columns) const {
    ReportList list(columns);
    std::string error;
    EXPECT_TRUE(LoadListView(Data() / name, list, fake.codec, error)) << name << ": " << error;
    Rows rows;
    for (const ListRow& row : list.rows) rows.push_back(row.cells);
    return rows;
  }
  static Rows RowsOf(const ReportList& list) {
    Rows rows;
    for (const ListRow& row : list.rows) rows.push_back(row.cells);
    return rows;
  }

  TempDir dir;
  testing::FakePorts fake;
  std::unique_ptr<TTavikHotKeyForm> form;
};

TEST_F(SavingTest, EveryKindOfChangeIsWrittenWithinASecond) {
  WriteBytes(Data() / "Fav.txt", "家\r\nC:\\home\r\n");
  WriteBytes(Data() / "Alarm.txt", "2026/12/16 8:00:00\r\n每天一次\r\n1\r\n早\r\n\r\n");
  TTavikHotKeyForm& f = Run();
  const Rows sorted = {{"Ctrl+Alt+W", "https://example.com"},
                       {"Shift+Ctrl+M", "本程序快捷键"},
                       {"Ctrl+N", "记事本"},
                       {"Ctrl+F1", "隐藏所有窗口"},
                       {"Ctrl+F3", "隐藏指定标题窗口"},
                       {"Ctrl+F4", "隐藏指定类型窗口"}};
  // What the file holds after each change, as the user would read it.
  const struct {
    const char* what;
    const char* file;
    std::size_t columns;
    std::function<void()> change;
    Rows expected;
  } changes[] = {
      {"a hotkey added",
       "HotKey.txt",
       2,
       [&] { f.hotkeys.AddBtnClick("Ctrl+Alt+W", "https://example.com"); },
       {{"Ctrl+F1", "隐藏所有窗口"},
        {"Ctrl+F2", "隐藏活动窗口"},
        {"Ctrl+F3", "隐藏指定标题窗口"},
        {"Ctrl+F4", "隐藏指定类型窗口"},
        {"Ctrl+N", "记事本"},
        {"Ctrl+F5", "本程序快捷键"},
        {"Ctrl+Alt+W", "https://example.com"}}},
      {"a hotkey changed",
       "HotKey.txt",
       2,
       [&] { f.hotkeys.SpeedButton4Click("Shift+Ctrl+M"); },
       {{"Ctrl+F1", "隐藏所有窗口"},
        {"Ctrl+F2", "隐藏活动窗口"},
        {"Ctrl+F3", "隐藏指定标题窗口"},
        {"Ctrl+F4", "隐藏指定类型窗口"},
        {"Ctrl+N", "记事本"},
        {"Shift+Ctrl+M", "本程序快捷键"},
        {"Ctrl+Alt+W", "https://example.com"}}},
      {"a hotkey deleted",
       "HotKey.txt",
       2,
       [&] { f.hotkeys.DelBtnClick(1); },
       {{"Ctrl+F1", "隐藏所有窗口"},
        {"Ctrl+F3", "隐藏指定标题窗口"},
        {"Ctrl+F4", "隐藏指定类型窗口"},
        {"Ctrl+N", "记事本"},
        {"Shift+Ctrl+M", "本程序快捷键"},
        {"Ctrl+Alt+W", "https://example.com"}}},
      // By target: Latin letters first, Chinese by GBK codes (本 B1BE, 记 BCC7, 隐 D2FE).
      {"the hotkeys sorted", "HotKey.txt", 2, [&] { f.ColumnClick(f.ListView1, 1); }, sorted},
      {"a favourite added",
       "Fav.txt",
       2,
       [&] { f.favourites.SpeedButton1Click("D:\\照片", "照片"); },
       {{"家", "C:\\home"}, {"照片", "D:\\照片"}}},
      {"a favourite deleted",
       "Fav.txt",
       2,
       [&] { f.favourites.SpeedButton2Click(0); },
       {{"照片", "D:\\照片"}}},
      {"a reminder added",
       "Alarm.txt",
       5,
       [&] { f.reminders.SpeedButton5Click("每周一次", "2", "开会", ""); },
       {{"2026/12/16 8:00:00", "每天一次", "1", "早", ""},
        {"2002/9/15 18:24:10", "每周一次", "2", "开会", ""}}},  // the picker's first value
      {"a reminder's time edited",
       "Alarm.txt",
       5,
       [&] { f.reminders.SetTimeText(0, "2026/12/17 9:30:00"); },
       {{"2026/12/17 9:30:00", "每天一次", "1", "早", ""},
        {"2002/9/15 18:24:10", "每周一次", "2", "开会", ""}}},
      {"a reminder deleted",
       "Alarm.txt",
       5,
       [&] { f.reminders.SpeedButton3Click(1); },
       {{"2026/12/17 9:30:00", "每天一次", "1", "早", ""}}},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    fake.window.save_timers.clear();
    c.change();
    ASSERT_EQ(fake.window.save_timers.size(), 1u);
    EXPECT_LE(fake.window.save_timers[0], 1000);
    f.SaveTimer();
    EXPECT_EQ(FileRows(c.file, c.columns), c.expected);
  }
  EXPECT_TRUE(fake.dialogs.errors.empty());
}

TEST_F(SavingTest, ABurstOfChangesSharesOneWriteAndAnUnchangedListIsNeverRewritten) {
  // Files as an editor left them: LF line ends, an odd number of lines, UTF-16.
  const std::string hotkeys = "Ctrl+F1\n隐藏所有窗口\nCtrl+F9";
  const std::string favourites = std::string("\xFF\xFE\xB6\x5B\r\0\n\0", 8);
  WriteBytes(Data() / "HotKey.txt", hotkeys);
  WriteBytes(Data() / "Fav.txt", favourites);
  TTavikHotKeyForm& f = Run();
  EXPECT_EQ(RowsOf(f.ListView1), (Rows{{"Ctrl+F1", "隐藏所有窗口"}, {"Ctrl+F9", ""}}));
  EXPECT_EQ(RowsOf(f.ListView2), (Rows{{"家", ""}}));

  for (int i = 0; i < 5; ++i)
    f.reminders.SpeedButton5Click("当次有效", "1", "第" + std::to_string(i), "");
  EXPECT_EQ(fake.window.save_timers.size(), 1u);
  f.SaveTimer();
  EXPECT_EQ(FileRows("Alarm.txt", 5).size(), 5u);
  // A sort that leaves the order as it is changes nothing on disk.
  f.ColumnClick(f.ListView1, 0);
  f.SaveTimer();
  f.FormDestroy();
  EXPECT_EQ(ReadBytes(Data() / "HotKey.txt"), hotkeys);
  EXPECT_EQ(ReadBytes(Data() / "Fav.txt"), favourites);

  // Once changed, the Unicode file is written in UTF-8 with its mark.
  TTavikHotKeyForm& again = Run();
  again.favourites.SpeedButton1Click("D:\\", "D");
  again.SaveTimer();
  EXPECT_EQ(ReadBytes(Data() / "Fav.txt"), "\xEF\xBB\xBF家\r\n\r\nD\r\nD:\\\r\n");
}

TEST_F(SavingTest, AFailedWriteIsReportedOnceKeptAndTriedAgainAtTheNextChangeAndAtTheEnd) {
  TTavikHotKeyForm& f = Run();
  const std::filesystem::path obstacle = Data() / "Fav.txt.new";
  std::filesystem::create_directory(obstacle);  // the new text can't be made

  f.favourites.SpeedButton1Click("C:\\a", "a");
  f.SaveTimer();
  ASSERT_EQ(fake.dialogs.errors.size(), 1u);
  EXPECT_NE(fake.dialogs.errors[0].find("Fav.txt"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Data() / "Fav.txt"));

  f.favourites.SpeedButton1Click("C:\\b", "b");
  f.SaveTimer();
  EXPECT_EQ(fake.dialogs.errors.size(), 1u);  // said once

  // Nothing retries on its own: no timer is started again until the next change.
  EXPECT_EQ(fake.window.save_timers.size(), 2u);
  std::filesystem::remove(obstacle);
  f.favourites.SpeedButton1Click("C:\\c", "c");
  EXPECT_EQ(fake.window.save_timers.size(), 3u);
  f.SaveTimer();
  EXPECT_EQ(FileRows("Fav.txt", 2), (Rows{{"a", "C:\\a"}, {"b", "C:\\b"}, {"c", "C:\\c"}}));
  EXPECT_EQ(fake.dialogs.errors.size(), 1u);  // a success says nothing

  // A new series of failures is reported again, and the end tries once more.
  std::filesystem::create_directory(obstacle);
  f.favourites.SpeedButton2Click(0);
  f.SaveTimer();
  EXPECT_EQ(fake.dialogs.errors.size(), 2u);
  std::filesystem::remove(obstacle);
  f.FormDestroy();
  EXPECT_EQ(FileRows("Fav.txt", 2), (Rows{{"b", "C:\\b"}, {"c", "C:\\c"}}));
  EXPECT_EQ(fake.dialogs.errors.size(), 2u);
}

TEST_F(SavingTest, WhatTheUserSetsOutlastsTheRun) {
  TTavikHotKeyForm& f = Run();
  f.options.ClockCheckBox = false;
  f.ClockCheckBoxClick();
  f.options.TrayHideCheckBox = true;
  f.OptionsChanged();
  f.hiding.AddTitleBtnClick("[草稿] =");
  f.hiding.DelClassBtnClick(0);
  f.hotkeys.CaptureFieldChange(1, "Ctrl+Alt+H");
  f.hotkeys.ListView1Change(4, false);  // Ctrl+N, 记事本
  f.hotkeys.AddBtnClick("Ctrl+Alt+N", "记事本");
  f.WindowMoved({1930, 40});
  ASSERT_EQ(fake.window.save_timers.size(), 1u);
  f.SaveTimer();
  f.hotkeys.ListView1Change(0, false);  // the hide-all entry
  f.ColumnClick(f.ListView1, 1);        // a box follows its entry wherever it goes

  TTavikHotKeyForm& again = Run();
  EXPECT_FALSE(again.options.ClockCheckBox);
  EXPECT_TRUE(again.options.TrayHideCheckBox);
  EXPECT_TRUE(again.options.AppHideCheckBox);
  EXPECT_EQ(again.hiding.ListBox1, (Lines{"explorer", ":\\", "[草稿] ="}));
  EXPECT_TRUE(again.hiding.ListBox2.empty());
  EXPECT_EQ(again.hotkeys.CaptureFields[1], "Ctrl+Alt+H");
  EXPECT_EQ(again.WindowPlace(), (ScreenPoint{1930, 40}));
  for (const ListRow& row : again.ListView1.rows) {
    const bool off = row.cells[1] == "记事本" || row.cells[1] == "隐藏所有窗口";
    EXPECT_EQ(row.checked, !off) << row.cells[1];
  }
  // Only the ticked entries are registered.
  EXPECT_EQ(fake.hotkeys.registered.size(), 4u);
  EXPECT_FALSE(fake.hotkeys.Holder(kModControl | kModAlt, 'N'));
  EXPECT_TRUE(fake.hotkeys.Holder(kModControl, 0x71));  // Ctrl+F2

  // "失效/生效" too: all off, and they stay off.
  again.hotkeys.EffectBtnClick();
  TTavikHotKeyForm& third = Run();
  EXPECT_FALSE(third.hotkeys.Enabled());
  EXPECT_TRUE(fake.hotkeys.registered.empty());
  third.hotkeys.EffectBtnClick();
  EXPECT_EQ(fake.hotkeys.registered.size(), 6u);
  EXPECT_TRUE(fake.dialogs.errors.empty());
}

TEST_F(SavingTest, ASettingsFileSavedAsAnsiIsReadAndAllItHoldsOutlastsTheNextChange) {
  // Edited in Notepad and saved as "ANSI": GBK, LF line ends, a section of the user's own.
  std::string gbk;
  ASSERT_TRUE(fake.codec.ToGbk(
      "[Options]\nAutoRun=0\n[Titles]\nEntry=草稿 - 记事本\nEntry=报表\n[我的]\n备注=别删\n", gbk));
  WriteBytes(Data() / "Settings.ini", gbk);
  TTavikHotKeyForm& f = Run();
  EXPECT_TRUE(fake.dialogs.errors.empty());
  EXPECT_FALSE(f.options.AutoRunCheckBox);
  EXPECT_EQ(fake.registry.Value(RegistryRoot::kCurrentUser, kRunKey, kAutorunValueName), nullptr);
  EXPECT_EQ(f.hiding.ListBox1, (Lines{"草稿 - 记事本", "报表"}));

  f.options.ClockCheckBox = false;  // an unrelated change
  f.ClockCheckBoxClick();
  f.SaveTimer();
  const std::string written = ReadBytes(Data() / "Settings.ini");
  Settings read;
  ASSERT_TRUE(ParseSettings(written, read));
  EXPECT_FALSE(read.options.AutoRunCheckBox);
  EXPECT_FALSE(read.options.ClockCheckBox);
  EXPECT_EQ(read.titles, (Lines{"草稿 - 记事本", "报表"}));
  EXPECT_NE(written.find("\r\n[我的]\r\n备注=别删\r\n"), std::string::npos) << written;
}

TEST_F(SavingTest, ASettingsFileThatCantBeReadIsNeverWrittenOver) {
  const std::filesystem::path settings = Data() / "Settings.ini";
  const std::filesystem::path recovered = Data() / "Settings.recovered.ini";
  const std::string not_text("[Options]\r\nClock=0\r\n\xFF\0", 22);
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"no text: a NUL byte", [&] { WriteBytes(settings, not_text); }},
      {"out of reach", [&] { std::filesystem::create_directory(settings); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    fake.dialogs.errors.clear();
    TTavikHotKeyForm& f = Run();
    ASSERT_EQ(fake.dialogs.errors.size(), 1u);
    EXPECT_NE(fake.dialogs.errors[0].find("Settings.ini"), std::string::npos);
    EXPECT_TRUE(f.options.ClockCheckBox);  // the defaults

    // The changes of the run go beside it, said at the first one.
    f.options.ProgCheckBox = true;
    f.OptionsChanged();
    f.SaveTimer();
    ASSERT_EQ(fake.dialogs.errors.size(), 2u);
    EXPECT_NE(fake.dialogs.errors[1].find(PathToUtf8(recovered)), std::string::npos);
    f.hiding.AddTitleBtnClick("报表");
    f.SaveTimer();
    f.FormDestroy();
    EXPECT_EQ(fake.dialogs.errors.size(), 2u);
    Settings read;
    ASSERT_TRUE(ParseSettings(ReadBytes(recovered), read));
    EXPECT_TRUE(read.options.ProgCheckBox);
    EXPECT_EQ(read.titles.back(), "报表");
    if (std::filesystem::is_directory(settings)) {
      std::filesystem::remove(settings);
    } else {
      EXPECT_EQ(ReadBytes(settings), not_text);
      std::filesystem::remove(settings);
    }
    std::filesystem::remove(recovered);
  }

  // Missing: the defaults, and nothing said.
  fake.dialogs.errors.clear();
  Run();
  EXPECT_TRUE(fake.dialogs.errors.empty());
}

// A reminder list written under other formats: read and shown in today's, never rewritten just
// for that; once the list changes, written in today's formats, which the settings then keep for
// the next change of format.
TEST_F(SavingTest, RemindersOfAnotherFormatAreRewrittenOnlyWhenTheListChanges) {
  const std::string written_in_china = "2026/12/16 8:30:15\r\n每天一次\r\n1\r\n早\r\n\r\n";
  WriteBytes(Data() / "Alarm.txt", written_in_china);
  fake.locale.formats = testing::EnUsFormats();
  TTavikHotKeyForm& f = Run();
  EXPECT_EQ(f.reminders.ShownTimeText(0), "12/16/2026 8:30:15 AM");
  f.options.ProgCheckBox = true;  // a change of something else
  f.OptionsChanged();
  f.SaveTimer();
  f.FormDestroy();
  EXPECT_EQ(ReadBytes(Data() / "Alarm.txt"), written_in_china);

  TTavikHotKeyForm& g = Run();
  g.reminders.SpeedButton5Click("当次有效", "1", "新", "");
  g.SaveTimer();
  const Rows rows = FileRows("Alarm.txt", 5);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (Lines{"12/16/2026 8:30:15 AM", "每天一次", "1", "早", ""}));
  Settings kept;
  ASSERT_TRUE(ParseSettings(ReadBytes(Data() / "Settings.ini"), kept));
  EXPECT_EQ(kept.reminder_formats, testing::EnUsFormats());

  // German formats now: the list's are those of the United States.
  fake.locale.formats.short_date = "dd.MM.yyyy";
  fake.locale.formats.long_time = "HH:mm:ss";
  TTavikHotKeyForm& h = Run();
  EXPECT_EQ(h.reminders.ShownTimeText(0), "16.12.2026 08:30:15");
  EXPECT_TRUE(fake.dialogs.errors.empty());
}

TEST(Settings, FormatAndParse) {
  Settings defaults;
  defaults.titles = {"explorer", ":\\"};
  defaults.classes = {"IEFrame"};

  Settings set = defaults;
  set.options.AutoRunCheckBox = false;
  set.hotkey_fields = {"Ctrl+F1", "", "Ctrl+Alt+T", "", "Ctrl+F5"};
  set.titles = {"[草稿]", ";注释", "a=b", " 空格 "};
  set.classes = {};
  set.hotkeys_disabled = true;
  set.unticked = {{"Ctrl+N", "记事本"}, {"Ctrl+N", "记事本"}, {"", "C:\\a\tb"}};
  set.window_place = ScreenPoint{-1500, 20};  // on a monitor left of the primary
  set.reminder_formats = testing::ZhCnFormats();
  set.reminder_formats->time_separator = "=";
  const std::string text = FormatSettings(set);
  EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF"));
  EXPECT_NE(text.find("\r\n[Options]\r\nAutoRun=0\r\n"), std::string::npos) << text;
  Settings read = defaults;
  ASSERT_TRUE(ParseSettings(text, read));
  EXPECT_EQ(read, set);

  // What a file lacks stays as it was; an empty list section empties its list; a value that
  // can't be read is passed over.
  read = defaults;
  ASSERT_TRUE(ParseSettings("[Options]\nClock=0\nAppHide=yes\n[Classes]\n[Unknown]\nx=1\n", read));
  EXPECT_FALSE(read.options.ClockCheckBox);
  EXPECT_TRUE(read.options.AppHideCheckBox);
  EXPECT_EQ(read.titles, defaults.titles);
  EXPECT_TRUE(read.classes.empty());
  EXPECT_FALSE(read.window_place);
  EXPECT_EQ(FormatSettings(defaults).find("[Window]"), std::string::npos);

  // The window's place needs both of its numbers, whole and in the form the program writes
  // them; a line it can't read is kept as it was.
  const struct {
    const char* lines;
    std::optional<ScreenPoint> place;
    std::vector<std::string> kept;  // of the section "Window"
  } places[] = {
      {"[Window]\nLeft=-8\nTop=300\n", ScreenPoint{-8, 300}, {}},
      {"[Window]\nTop=300\n", std::nullopt, {"Top=300"}},
      {"[Window]\nLeft=10px\nTop=300\n", std::nullopt, {"Left=10px", "Top=300"}},
      {"[Window]\nLeft=\nTop=300\n", std::nullopt, {"Left=", "Top=300"}},
      {"[Window]\nLeft=0100\nTop=+3\n", std::nullopt, {"Left=0100", "Top=+3"}},
      {"[Window]\nLeft=5\nLeft=x\nTop=1\n", ScreenPoint{5, 1}, {"Left=x"}},
      {"[Options]\nLeft=1\nTop=2\n", std::nullopt, {}},
  };
  for (const auto& c : places) {
    read = defaults;
    ASSERT_TRUE(ParseSettings(c.lines, read)) << c.lines;
    EXPECT_EQ(read.window_place, c.place) << c.lines;
    const auto window = std::find_if(read.kept.begin(), read.kept.end(),
                                     [](const KeptSection& k) { return k.name == "Window"; });
    EXPECT_EQ(window == read.kept.end() ? std::vector<std::string>{} : window->lines, c.kept)
        << c.lines;
  }
  // Reminder formats without a date or time picture, or with a list of names cut short, are
  // none to read with.
  read = set;
  ASSERT_TRUE(ParseSettings("[ReminderFormats]\nLongTime=HH:mm:ss\n", read));
  EXPECT_EQ(read.reminder_formats, set.reminder_formats);
  ASSERT_TRUE(
      ParseSettings("[ReminderFormats]\nShortDate=d/M/yyyy\nLongTime=H:mm:ss\n"
                    "Months=1\t2\nDays=一\t二\t三\t四\t五\t六\t日\n",
                    read));
  ASSERT_TRUE(read.reminder_formats);
  EXPECT_EQ(read.reminder_formats->short_date, "d/M/yyyy");
  EXPECT_EQ(read.reminder_formats->month_names[0], "");
  EXPECT_EQ(read.reminder_formats->day_names[6], "日");

  for (const std::string& bytes : {std::string("[Options]\r\nClock=0\r\n\0", 21),
                                   std::string("[Options]\r\nClock=\xD6\xD0\r\n")}) {
    read = defaults;
    EXPECT_FALSE(ParseSettings(bytes, read));
    EXPECT_EQ(read, defaults);
  }
}

TEST_F(SavingTest, TheEndStopsTimersAndHotkeysBeforeItShowsAndWritesAnything) {
  TTavikHotKeyForm& f = Run();
  const WindowHandle editor = fake.desktop.Open("Notepad", "C:\\a.txt - 记事本");
  f.hiding.SetMainWindow(fake.desktop.Open("TTavikHotKeyForm", "Tavik快键工具箱"));
  f.dispatch.RunTarget("隐藏所有窗口");
  ASSERT_FALSE(fake.desktop.IsVisible(editor));
  f.favourites.SpeedButton1Click("C:\\a", "a");
  std::filesystem::create_directory(Data() / "Fav.txt.new");  // the end's write fails: a box

  bool box_seen = false;
  fake.dialogs.on_box = [&] {
    box_seen = true;
    EXPECT_TRUE(fake.window.timers_stopped);
    EXPECT_TRUE(fake.hotkeys.registered.empty());
    EXPECT_TRUE(fake.desktop.IsVisible(editor));
    // A key pressed during the box does nothing.
    fake.desktop.Activate(editor);
    f.HotKeyPressed(kModControl, 0x71);  // Ctrl+F2 hides the active window
    EXPECT_TRUE(fake.desktop.IsVisible(editor));
  };
  f.FormDestroy();
  EXPECT_TRUE(box_seen);
  EXPECT_TRUE(fake.desktop.IsVisible(editor));
}

}  // namespace
}  // namespace tavik
