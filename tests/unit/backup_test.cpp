// The backup file of "导出设置…" and "导入设置…": any text comes back as it was, a file that is no
// whole backup is refused, and an import replaces everything at once after a question, keeping
// the files it replaced.
#include "app/backup.h"

#include <gtest/gtest.h>

#include "app/hotkey_form.h"
#include "base/local_time.h"
#include "fake_ports.h"

namespace tavik {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

TEST(Backup, EveryKindOfCellAndLineComesBackAsItWas) {
  const std::vector<std::string> cells = {
      "",
      "CR\rLF\nCRLF\r\n",
      "tab\there",
      "a=b=c",
      "[Settings]",
      "[",
      "; not a comment",
      "\xEF\xBB\xBF"
      "BOM-like start",
      "\\t and \\x41 stay as typed",
      "trailing\\",
      std::string("NUL\0DEL\x7F", 8),
      "  blanks  ",
      "中文 和 😀",
  };
  Backup backup;
  for (const std::string& cell : cells) {
    backup.lists[0].push_back({cell, "隐藏所有窗口"});
    backup.lists[1].push_back({"别名", cell});
    backup.lists[2].push_back({"2027/1/2 8:30:00", "每天一次", "1", cell, cell});
  }
  for (int i = 0; i < 10000; ++i)
    backup.lists[1].push_back({std::to_string(i), "C:\\" + cells[i % cells.size()]});
  backup.settings = "[Options]\r\nClock=0\r\n[Titles]\r\nEntry=a\tb\r\nEntry=lone\rCR\r\n\r\n";

  const std::string text = FormatBackup(backup);
  EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF"));
  testing::IconvCodec codec;
  std::string error;
  const std::optional<Backup> read = ParseBackup(text, codec, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, backup);
  EXPECT_EQ(BackupSummary(*read), "热键 13 个，收藏 10013 个，提醒 13 个");

  // The settings text as it is, whatever its ends; and no settings at all.
  for (const std::string& settings :
       {std::string(), std::string("x"), std::string("\r\n\r\n"), std::string("a\r\nb")}) {
    Backup small;
    small.settings = settings;
    const std::optional<Backup> back = ParseBackup(FormatBackup(small), codec, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->settings, settings);
  }

  // Saved again by Notepad as "ANSI": still read.
  Backup chinese;
  chinese.lists[1] = {{"家", "C:\\家\t里"}};
  chinese.settings = "[Titles]\r\nEntry=资源管理器\r\n";
  std::string gbk;
  ASSERT_TRUE(codec.ToGbk(FormatBackup(chinese).substr(3), gbk));
  const std::optional<Backup> from_gbk = ParseBackup(gbk, codec, error);
  ASSERT_TRUE(from_gbk) << error;
  EXPECT_EQ(*from_gbk, chinese);
}

TEST(Backup, AFileThatIsNoWholeBackupIsRefusedSayingWhy) {
  Backup backup;
  backup.lists[0] = {{"Ctrl+F1", "隐藏所有窗口"}, {"Ctrl+N", "记事本"}};
  backup.settings = "[Options]\r\nClock=0\r\n";
  const std::string whole = FormatBackup(backup);
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = whole;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  const struct {
    std::string bytes;
    const char* says;
  } cases[] = {
      {"", "它不是本程序导出的设置文件"},
      {"Ctrl+F1\r\n隐藏所有窗口\r\n", "它不是本程序导出的设置文件"},  // a list file
      {"\xEF\xBB\xBF; Tavik快键工具箱 的设置\r\n[Options]\r\nClock=0\r\n",
       "它不是本程序导出的设置文件"},  // the settings file
      {std::string("\x89PNG\r\n\x1A\n\0\0", 10), "它不是文本文件"},
      {replaced("Format=1", "Format=2"), "较新版本"},
      {replaced("Format=1", "Version=1"), "它不是本程序导出的设置文件"},
      {whole.substr(0, whole.rfind("Line=")), "文件不完整：“设置”部分应有 3 项，文件中有 2 项"},
      {whole.substr(0, whole.find("[Settings]")), "文件不完整：缺少“设置”部分"},
      {replaced("Rows=2", "Rows=3"), "“热键”部分应有 3 项，文件中有 2 项"},
      {replaced("Row=Ctrl+N\t", "Row=Ctrl+N\\q\t"), "第 7 行无法识别"},
      {replaced("Row=Ctrl+N\t", "Row=Ctrl+N\\x4\t"), "第 7 行无法识别"},
      {replaced("Row=Ctrl+N\t", "Row=Ctrl+N\\x80\t"), "第 7 行无法识别"},  // no UTF-8
      {replaced("Row=Ctrl+N\t记事本", "Row=Ctrl+N"), "第 7 行无法识别"},
      {replaced("Row=Ctrl+N\t记事本", "Row=Ctrl+N\t记事本\t多余"), "第 7 行无法识别"},
      {replaced("Row=Ctrl+N", "Ctrl+N"), "第 7 行无法识别"},
      {replaced("[Favourites]", "[Hotkeys]"), "“热键”部分出现了两次"},
  };
  testing::IconvCodec codec;
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseBackup(c.bytes, codec, error)) << c.bytes;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.bytes << "\nsays: " << error;
  }
  // What a later version may add is passed over.
  std::string error;
  EXPECT_TRUE(
      ParseBackup(replaced("[Favourites]", "[Clipboard]\r\nItem=x\r\n[Favourites]"), codec, error))
      << error;
}

TEST(Backup, TheFileOfferedIsNamedByTheDayWithItsZeros) {
  EXPECT_EQ(BackupFileName(MakeLocalTime(2027, 1, 2)), "Tavik快键工具箱设置 2027-01-02.txt");
  EXPECT_EQ(BackupFileName(MakeLocalTime(2026, 12, 31)), "Tavik快键工具箱设置 2026-12-31.txt");
}

TEST(Backup, TheCopiesAnImportKeepsAreNamedBesideTheFiles) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\工具\\data\\Fav.txt", "C:\\工具\\data\\Fav.before-import.txt"},
      {"C:\\工具\\data\\Settings.ini", "C:\\工具\\data\\Settings.before-import.ini"},
      {"C:\\v1.2\\data\\Alarm", "C:\\v1.2\\data\\Alarm.before-import"},
      {"/tmp/a.b/HotKey.txt", "/tmp/a.b/HotKey.before-import.txt"},
  };
  for (const auto& [file, copy] : cases) EXPECT_EQ(BeforeImportFile(file), copy);
}

class BackupTest : public ::testing::Test {
 protected:
  std::string Exe() const { return PathToUtf8(dir.path() / "工具" / "TavikHotkey.exe"); }
  std::filesystem::path Data() const { return dir.path() / "工具" / "data"; }
  std::string File() const { return PathToUtf8(dir.path() / "备份.txt"); }
  void SetUp() override {
    std::filesystem::create_directories(Data());
    form = std::make_unique<TTavikHotKeyForm>(fake.ports());
    form->FormCreate(Exe(), {});
  }
  void TearDown() override { form->FormDestroy(); }
  // What the data folder holds, file by file.
  std::map<std::string, std::string> DataFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Data())) {
      files[PathToUtf8(entry.path().filename())] = ReadBytes(entry.path());
    }
    return files;
  }

  testing::TempDir dir;
  testing::FakePorts fake;
  std::unique_ptr<TTavikHotKeyForm> form;
};

TEST_F(BackupTest, ImportReplacesEverythingOnYesKeepsTheFilesItReplacedAndRegistersAnew) {
  TTavikHotKeyForm& f = *form;
  f.hotkeys.AddBtnClick("Ctrl+Alt+W", "https://example.com");
  f.hotkeys.ListView1Change(1, false);  // Ctrl+F2 off
  const LaunchOptions admin_maximised{false, WindowShow::kMaximised, true};
  f.hotkeys.SetLaunchOptions(6, f.ListView1.rows[6].cells, admin_maximised);
  f.favourites.SpeedButton1Click("C:\\照片", "照片");
  f.favourites.SpeedButton1Click("http://example.com/", "例子");
  f.reminders.SpeedButton5Click("每天一次", "2", "喝水", "");
  f.hiding.ListBox1 = {"记事本"};
  f.options.ClockCheckBox = false;
  f.ClockCheckBoxClick();
  f.SaveTimer();
  f.ExportSettings(File());
  ASSERT_EQ(fake.dialogs.messages.size(), 1u);
  EXPECT_EQ(fake.dialogs.messages[0],
            "已导出到“" + File() + "”：热键 7 个，收藏 2 个，提醒 1 个，以及全部设置。");
  const ReportList hotkeys = f.ListView1;
  const ReportList favourites = f.ListView2;
  const ReportList reminders = f.ListView3;

  // Everything changed after the export.
  f.favourites.SpeedButton2Click(0);
  f.favourites.SpeedButton2Click(0);
  f.hotkeys.DelBtnClick(6);
  f.hotkeys.AddBtnClick("Ctrl+Alt+Q", "记事本");
  f.reminders.SpeedButton3Click(0);
  f.hiding.ListBox1 = {};
  f.options.ClockCheckBox = true;
  f.ClockCheckBoxClick();
  f.SaveTimer();
  const std::map<std::string, std::string> before = DataFiles();

  // "否": nothing changes.
  fake.dialogs.answer = false;
  EXPECT_FALSE(f.ImportSettings(File()));
  ASSERT_EQ(fake.dialogs.questions.size(), 1u);
  EXPECT_NE(fake.dialogs.questions[0].find("热键 7 个，收藏 2 个，提醒 1 个"), std::string::npos);
  EXPECT_EQ(DataFiles(), before);
  EXPECT_TRUE(f.ListView2.rows.empty());

  // "是": all of it at once, the old files kept beside.
  fake.dialogs.answer = true;
  EXPECT_TRUE(f.ImportSettings(File()));
  const auto cells = [](const ReportList& list) {
    std::vector<std::vector<std::string>> rows;
    for (const ListRow& row : list.rows) rows.push_back(row.cells);
    return rows;
  };
  EXPECT_EQ(cells(f.ListView1), cells(hotkeys));
  EXPECT_EQ(cells(f.ListView2), cells(favourites));
  EXPECT_EQ(cells(f.ListView3), cells(reminders));
  EXPECT_FALSE(f.ListView1.rows[1].checked);
  EXPECT_EQ(f.hiding.ListBox1, std::vector<std::string>{"记事本"});
  EXPECT_FALSE(f.options.ClockCheckBox);
  EXPECT_FALSE(fake.clock.visible);
  // The hotkeys of the import, and no other, are registered; none is left over.
  EXPECT_TRUE(fake.hotkeys.Holder(kModControl | kModAlt, 'W'));
  EXPECT_FALSE(fake.hotkeys.Holder(kModControl | kModAlt, 'Q'));
  EXPECT_FALSE(fake.hotkeys.Holder(kModControl, 0x71));  // Ctrl+F2, unticked
  EXPECT_EQ(fake.hotkeys.registered.size(), 6u);
  EXPECT_EQ(fake.hotkeys.stray_unregisters, 0);
  // A press names the imported entry, which has its choices back.
  EXPECT_EQ(f.ListView1.rows[6].launch, admin_maximised);
  const std::optional<int> web = fake.hotkeys.Holder(kModControl | kModAlt, 'W');
  ASSERT_TRUE(web);
  fake.shell.requests.clear();
  f.HotKeyPressed(*web);
  ASSERT_EQ(fake.shell.requests.size(), 1u);
  EXPECT_EQ(fake.shell.requests[0].file, "https://example.com");
  EXPECT_EQ(fake.shell.requests[0].show, WindowShow::kMaximised);
  EXPECT_TRUE(fake.shell.requests[0].as_admin);
  // The files hold the import now, and the copies what they held before.
  const std::map<std::string, std::string> after = DataFiles();
  for (const char* name : {"HotKey.txt", "Fav.txt", "Alarm.txt", "Settings.ini"}) {
    EXPECT_EQ(after.at(BeforeImportFile(name)), before.at(name)) << name;
  }
  ReportList read(2);
  ASSERT_EQ(LoadListView(fake.files, PathToUtf8(Data() / "Fav.txt"), read, fake.codec).found,
            ListFound::kLoaded);
  EXPECT_EQ(cells(read), cells(favourites));
  EXPECT_TRUE(fake.dialogs.errors.empty());
}

// A backup from another computer, or from last month: its time of the last run would fire
// everything due since then at the next start. That time stays this computer's; the length
// chosen last for "稍后提醒" comes with the other settings.
TEST_F(BackupTest, AnImportKeepsWhenThisComputerLastRanTheProgram) {
  TTavikHotKeyForm& f = *form;
  fake.time.Advance(120);
  f.Timer2Timer();
  const std::optional<std::int64_t> own = f.reminders.Kept().last_run;
  ASSERT_TRUE(own);
  f.ExportSettings(File());
  std::string text = ReadBytes(File());
  const std::size_t last_run = text.find("Line=LastRun=");
  const std::size_t length = text.find("Line=SnoozeMinutes=5\r\n");
  ASSERT_TRUE(last_run != std::string::npos && length != std::string::npos) << text;
  text.replace(length, 20, "Line=SnoozeMinutes=30");
  text.replace(last_run + 13, 19, "2020-01-01 00:00:00");
  WriteBytes(File(), text);
  fake.dialogs.answer = true;
  ASSERT_TRUE(f.ImportSettings(File()));
  EXPECT_EQ(f.reminders.Kept().last_run, own);
  EXPECT_EQ(f.reminders.Kept().snooze_minutes, 30);
}

TEST_F(BackupTest, AFileThatIsNoBackupOrHoldsWhatTheListsCantKeepChangesNothing) {
  form->favourites.SpeedButton1Click("C:\\照片", "照片");
  form->SaveTimer();
  const std::map<std::string, std::string> before = DataFiles();
  Backup line_break;
  line_break.lists[1] = {{"两行", "C:\\a\r\nC:\\b"}};
  const std::pair<std::string, const char*> cases[] = {
      {ReadBytes(Data() / "Fav.txt"), "它不是本程序导出的设置文件"},
      {FormatBackup(line_break), "收藏第 1 项含有换行符"},
  };
  fake.dialogs.answer = true;
  for (const auto& [bytes, says] : cases) {
    WriteBytes(File(), bytes);
    fake.dialogs.messages.clear();
    EXPECT_FALSE(form->ImportSettings(File()));
    ASSERT_EQ(fake.dialogs.messages.size(), 1u);
    EXPECT_NE(fake.dialogs.messages[0].find(says), std::string::npos) << fake.dialogs.messages[0];
    EXPECT_NE(fake.dialogs.messages[0].find("没有改动"), std::string::npos);
  }
  EXPECT_TRUE(fake.dialogs.questions.empty());
  EXPECT_EQ(DataFiles(), before);
  EXPECT_EQ(form->ListView2.rows.size(), 1u);
}

}  // namespace
}  // namespace tavik
