// Another writer on the same files: a second copy of the program or Notepad. A file that still
// holds what the program last read or wrote is written; one that another writer changed is read
// again when the program has no change of its own to write, and both versions are kept when it
// has.
#include <gtest/gtest.h>

#include <memory>

#include "app/hotkey_form.h"
#include "app/settings.h"
#include "base/list_file.h"
#include "fake_ports.h"

namespace tavik {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;
using Lines = std::vector<std::string>;
using Rows = std::vector<Lines>;

Rows RowsOf(const ReportList& list) {
  Rows rows;
  for (const ListRow& row : list.rows) rows.push_back(row.cells);
  return rows;
}

class OtherWriterTest : public ::testing::Test {
 protected:
  std::filesystem::path Data() const { return dir.path() / "工具" / "data"; }
  void SetUp() override { std::filesystem::create_directories(Data()); }

  // A copy of the program in the folder; copies after the first find it running.
  std::unique_ptr<TTavikHotKeyForm> Copy() {
    auto form = std::make_unique<TTavikHotKeyForm>(fake.ports());
    form->FormCreate(PathToUtf8(dir.path() / "工具" / "TavikHotkey.exe"), {});
    form->data_reloaded = [this] { ++reloads; };
    return form;
  }
  std::string Gbk(const std::string& text) {
    std::string gbk;
    EXPECT_TRUE(fake.codec.ToGbk(text, gbk));
    return gbk;
  }
  // The files beside `name` that hold a version the program could not write over it.
  std::vector<std::filesystem::path> ConflictFiles() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(Data())) {
      if (PathToUtf8(entry.path().filename()).find(".冲突-") != std::string::npos) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  testing::TempDir dir;
  testing::FakePorts fake;
  int reloads = 0;
};

TEST_F(OtherWriterTest, AListChangedByAnEditorIsReadAgainAndBothVersionsAreKeptWhenBothChanged) {
  auto a = Copy();
  // Notepad saves the favourites: LF line ends, GBK.
  const std::string notepad = Gbk("家\nC:\\home\n");
  WriteBytes(Data() / "Fav.txt", notepad);
  a->DataFolderChanged();
  EXPECT_EQ(RowsOf(a->ListView2), (Rows{{"家", "C:\\home"}}));
  EXPECT_EQ(reloads, 1);
  a->SaveTimer();
  EXPECT_EQ(ReadBytes(Data() / "Fav.txt"), notepad);  // read, not written

  // The program's own write is no change of another writer's.
  a->favourites.SpeedButton1Click("D:\\照片", "照片");
  a->SaveTimer();
  a->DataFolderChanged();
  EXPECT_EQ(reloads, 1);

  // Both change the list before either sees the other's change.
  a->favourites.SpeedButton1Click("E:\\工作", "工作");
  const std::string edited = Gbk("家\r\nC:\\home\r\n照片\r\nD:\\照片\r\n音乐\r\nF:\\音乐\r\n");
  WriteBytes(Data() / "Fav.txt", edited);
  a->DataFolderChanged();  // a change of its own waits for its save
  EXPECT_EQ(a->ListView2.rows.size(), 3u);
  fake.time.Set(2026, 12, 16, 8, 30, 0);
  a->SaveTimer();
  EXPECT_EQ(ReadBytes(Data() / "Fav.txt"), edited);
  const std::filesystem::path beside = Data() / "Fav.冲突-20261216-083000.txt";
  EXPECT_EQ(ConflictFiles(), std::vector<std::filesystem::path>{beside});
  ReportList own(2);
  std::string error;
  ASSERT_TRUE(LoadListView(beside, own, fake.codec, error)) << error;
  EXPECT_EQ(RowsOf(own).back(), (Lines{"工作", "E:\\工作"}));
  EXPECT_EQ(RowsOf(a->ListView2).back(), (Lines{"音乐", "F:\\音乐"}));
  EXPECT_EQ(reloads, 2);
  ASSERT_EQ(fake.dialogs.messages.size(), 1u);
  EXPECT_NE(fake.dialogs.messages[0].find(PathToUtf8(Data() / "Fav.txt")), std::string::npos);
  EXPECT_NE(fake.dialogs.messages[0].find(PathToUtf8(beside)), std::string::npos);

  // What the program now shows is the file's: the end writes nothing more.
  a->FormDestroy();
  EXPECT_EQ(ReadBytes(Data() / "Fav.txt"), edited);
  EXPECT_EQ(ConflictFiles().size(), 1u);
  EXPECT_TRUE(fake.dialogs.errors.empty());
}

TEST_F(OtherWriterTest, AHotkeyListReadAgainIsRegisteredAnewWithTheBoxesItHad) {
  auto a = Copy();
  a->hotkeys.ListView1Change(4, false);  // Ctrl+N, 记事本
  a->SaveTimer();
  WriteBytes(
      Data() / "HotKey.txt",
      Gbk("Ctrl+F1\r\n隐藏所有窗口\r\nCtrl+N\r\n记事本\r\nCtrl+Alt+W\r\nhttps://example.com\r\n"));
  const std::string settings = ReadBytes(Data() / "Settings.ini");
  a->DataFolderChanged();

  ASSERT_EQ(a->ListView1.rows.size(), 3u);
  EXPECT_TRUE(a->ListView1.rows[0].checked);
  EXPECT_FALSE(a->ListView1.rows[1].checked);
  EXPECT_TRUE(a->ListView1.rows[2].checked);
  // Only what the new list holds ticked is registered; the old registrations are gone.
  EXPECT_EQ(fake.hotkeys.registered.size(), 2u);
  EXPECT_TRUE(fake.hotkeys.Holder(kModControl, 0x70));  // Ctrl+F1
  EXPECT_TRUE(fake.hotkeys.Holder(kModControl | kModAlt, 'W'));
  EXPECT_FALSE(fake.hotkeys.Holder(kModControl, 0x71));  // Ctrl+F2
  a->SaveTimer();
  EXPECT_EQ(ReadBytes(Data() / "Settings.ini"), settings);
  a->FormDestroy();
  EXPECT_EQ(fake.atoms.Count(), 0u);
  EXPECT_EQ(fake.atoms.bad_releases, 0);
  EXPECT_EQ(fake.hotkeys.stray_unregisters, 0);
}

TEST_F(OtherWriterTest, TwoCopiesSeeEachOthersChangesAndLoseNothing) {
  auto a = Copy();
  auto b = Copy();  // told that a copy runs; the first copy holds every hotkey
  const std::size_t boxes = fake.dialogs.messages.size();

  a->favourites.SpeedButton1Click("C:\\甲", "甲");
  a->SaveTimer();
  b->DataFolderChanged();
  EXPECT_EQ(RowsOf(b->ListView2), (Rows{{"甲", "C:\\甲"}}));
  b->favourites.SpeedButton1Click("C:\\乙", "乙");
  b->SaveTimer();
  a->DataFolderChanged();
  EXPECT_EQ(RowsOf(a->ListView2), (Rows{{"甲", "C:\\甲"}, {"乙", "C:\\乙"}}));

  // A hotkey the first copy adds shows in the second one, refused there as at its start, and
  // no box comes up in a copy the user did not touch.
  a->hotkeys.AddBtnClick("Ctrl+Alt+K", "计算器");
  a->SaveTimer();
  b->DataFolderChanged();
  ASSERT_EQ(b->ListView1.rows.size(), 7u);
  EXPECT_TRUE(b->ListView1.rows[6].refused);
  EXPECT_FALSE(b->ListView1.rows[6].checked);
  EXPECT_TRUE(fake.hotkeys.Holder(kModControl | kModAlt, 'K'));

  // Settings changed in both copies at once: both changes stay.
  a->options.ClockCheckBox = false;
  a->ClockCheckBoxClick();
  b->hiding.AddTitleBtnClick("报表");
  b->SaveTimer();
  a->SaveTimer();
  EXPECT_FALSE(a->options.ClockCheckBox);
  EXPECT_EQ(a->hiding.ListBox1.back(), "报表");
  b->DataFolderChanged();
  EXPECT_FALSE(b->options.ClockCheckBox);
  EXPECT_EQ(fake.dialogs.messages.size(), boxes);

  // The same list changed in both, each its own way: the file's version stays, this run's goes
  // beside, and one box says so.
  a->hiding.AddTitleBtnClick("甲的草稿");
  b->hiding.AddTitleBtnClick("乙的草稿");
  b->SaveTimer();
  a->SaveTimer();
  EXPECT_EQ(a->hiding.ListBox1, b->hiding.ListBox1);
  ASSERT_EQ(ConflictFiles().size(), 1u);
  Settings own;
  ASSERT_TRUE(ParseSettings(ReadBytes(ConflictFiles()[0]), own));
  EXPECT_EQ(own.titles.back(), "甲的草稿");
  EXPECT_EQ(fake.dialogs.messages.size(), boxes + 1);

  // Changes still unwritten at the end meet the other copy's the same way.
  a->options.ProgCheckBox = true;
  a->OptionsChanged();
  b->hiding.DelClassBtnClick(0);
  b->FormDestroy();
  a->FormDestroy();
  ReportList favourites(2);
  std::string error;
  ASSERT_TRUE(LoadListView(Data() / "Fav.txt", favourites, fake.codec, error));
  EXPECT_EQ(RowsOf(favourites), (Rows{{"甲", "C:\\甲"}, {"乙", "C:\\乙"}}));
  Settings read;
  ASSERT_TRUE(ParseSettings(ReadBytes(Data() / "Settings.ini"), read));
  EXPECT_FALSE(read.options.ClockCheckBox);
  EXPECT_TRUE(read.options.ProgCheckBox);
  EXPECT_TRUE(read.classes.empty());
  EXPECT_EQ(read.titles, (Lines{"explorer", ":\\", "报表", "乙的草稿"}));
  EXPECT_TRUE(fake.dialogs.errors.empty());
}

// The reminders' times that only an older format reads are written anew in today's formats with
// the list's next change, and that write meets another writer like any other.
TEST_F(OtherWriterTest, RemindersWrittenAnewInTodaysFormatsGoThroughTheSameGuard) {
  const std::string written_in_china = "2026/12/16 8:30:15\r\n每天一次\r\n1\r\n早\r\n\r\n";
  WriteBytes(Data() / "Alarm.txt", written_in_china);
  fake.locale.formats = testing::EnUsFormats();
  auto a = Copy();
  a->reminders.SpeedButton5Click("当次有效", "1", "新", "");
  // Notepad adds a row before the save: the file keeps it, and this run's version goes beside,
  // its old time in today's formats.
  const std::string notepad =
      written_in_china + "2026/12/17 9:00:00\r\n当次有效\r\n1\r\n记事本\r\n\r\n";
  WriteBytes(Data() / "Alarm.txt", notepad);
  fake.time.Set(2026, 12, 16, 8, 0, 0);
  a->SaveTimer();
  EXPECT_EQ(ReadBytes(Data() / "Alarm.txt"), notepad);
  ASSERT_EQ(ConflictFiles().size(), 1u);
  ReportList own(5);
  std::string error;
  ASSERT_TRUE(LoadListView(ConflictFiles()[0], own, fake.codec, error)) << error;
  ASSERT_EQ(own.rows.size(), 2u);
  EXPECT_EQ(own.rows[0].cells[0], "12/16/2026 8:30:15 AM");
  EXPECT_EQ(own.rows[1].cells[3], "新");
  // The list is the file's now: shown in today's formats, its cells as the file has them.
  ASSERT_EQ(a->ListView3.rows.size(), 2u);
  EXPECT_EQ(a->ListView3.rows[1].cells[0], "2026/12/17 9:00:00");
  EXPECT_EQ(a->reminders.ShownTimeText(1), "12/17/2026 9:00:00 AM");

  // Its next change writes the file in today's formats: the program's own write, which the watch
  // does not read again.
  a->reminders.SpeedButton3Click(0);
  a->SaveTimer();
  ReportList file(5);
  ASSERT_TRUE(LoadListView(Data() / "Alarm.txt", file, fake.codec, error)) << error;
  EXPECT_EQ(RowsOf(file), (Rows{{"12/17/2026 9:00:00 AM", "当次有效", "1", "记事本", ""}}));
  EXPECT_EQ(a->ListView3.rows[0].cells[0], "12/17/2026 9:00:00 AM");
  const int reloaded = reloads;
  a->DataFolderChanged();
  EXPECT_EQ(reloads, reloaded);
  Settings settings;
  ASSERT_TRUE(ParseSettings(ReadBytes(Data() / "Settings.ini"), settings));
  EXPECT_EQ(settings.reminder_formats, testing::EnUsFormats());
  a->FormDestroy();
  EXPECT_EQ(ConflictFiles().size(), 1u);
  EXPECT_TRUE(fake.dialogs.errors.empty());
}

// An import replaces the files through the same guard: what another copy wrote before it is in
// the copies the import keeps, not in a conflict file; the importing copy does not read its own
// files again; the other copy reads them as it reads any change.
TEST_F(OtherWriterTest, AnImportIsTheProgramsOwnWriteAndTheOtherCopyReadsIt) {
  auto a = Copy();
  auto b = Copy();
  int a_reloads = 0;
  a->data_reloaded = [&] { ++a_reloads; };
  const std::string backup = PathToUtf8(dir.path() / "备份.txt");
  a->favourites.SpeedButton1Click("C:\\照片", "照片");
  a->SaveTimer();
  a->ExportSettings(backup);
  a->favourites.SpeedButton2Click(0);
  a->SaveTimer();
  b->DataFolderChanged();
  b->favourites.SpeedButton1Click("C:\\乙", "乙");  // not seen by the first copy yet
  b->SaveTimer();
  const std::string before = ReadBytes(Data() / "Fav.txt");

  fake.dialogs.answer = true;
  ASSERT_TRUE(a->ImportSettings(backup));
  EXPECT_EQ(a_reloads, 1);  // the pages show what it replaced
  EXPECT_EQ(RowsOf(a->ListView2), (Rows{{"照片", "C:\\照片"}}));
  EXPECT_EQ(ReadBytes(Data() / "Fav.before-import.txt"), before);
  EXPECT_TRUE(ConflictFiles().empty());
  a->DataFolderChanged();  // its own files, and the copies it kept
  EXPECT_EQ(a_reloads, 1);
  EXPECT_EQ(RowsOf(a->ListView2), (Rows{{"照片", "C:\\照片"}}));
  b->DataFolderChanged();
  EXPECT_EQ(RowsOf(b->ListView2), (Rows{{"照片", "C:\\照片"}}));

  // Both go on writing, each seeing the other's changes.
  a->favourites.SpeedButton1Click("D:\\音乐", "音乐");
  a->SaveTimer();
  b->DataFolderChanged();
  EXPECT_EQ(b->ListView2.rows.size(), 2u);
  b->FormDestroy();
  a->FormDestroy();
  EXPECT_TRUE(ConflictFiles().empty());
  EXPECT_TRUE(fake.dialogs.errors.empty());
}

}  // namespace
}  // namespace tavik
