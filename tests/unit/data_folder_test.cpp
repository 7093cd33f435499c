// Where the data lives: beside the program where it can be written; in the user's application
// data folder where it can't (under Program Files, a read-only share), with what was beside it
// copied there first; a copy that runs from the temporary folder is told it does not last.
#include <gtest/gtest.h>

#include "app/autorun.h"
#include "app/data_folder.h"
#include "app/hotkey_form.h"
#include "base/list_file.h"
#include "fake_ports.h"

namespace tavik {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

class DataFolderTest : public ::testing::Test {
 protected:
  std::filesystem::path Program() const { return dir.path() / "Program Files" / "Tavik 工具"; }
  std::string Exe() const { return PathToUtf8(Program() / "TavikHotkey.exe"); }
  std::filesystem::path Beside() const { return Program() / "data"; }
  std::filesystem::path AppData() const { return dir.path() / "Users" / "李" / "AppData"; }
  std::filesystem::path User() const { return AppData() / "TavikHotkey" / "data"; }
  void SetUp() override {
    std::filesystem::create_directories(Program());
    std::filesystem::create_directories(AppData());
    fake.folders.app_data = PathToUtf8(AppData());
    fake.folders.temp = PathToUtf8(dir.path() / "Temp") + "/";
  }
  DataFolder Choose(const std::string& exe) {
    return ChooseDataFolder(fake.files, fake.folders, fake.codec, exe, fake.session.copy_id);
  }
  void ReadOnly(const std::filesystem::path& folder) {
    fake.files.read_only.insert(PathToUtf8(folder));
  }

  testing::TempDir dir;
  testing::FakePorts fake;
};

TEST_F(DataFolderTest, TheDataFolderIsBesideTheProgramWhereverThatCanBeWritten) {
  const struct {
    const char* what;
    std::function<void()> make;
    bool in_user_folder;
    bool writable;
  } cases[] = {
      {"a writable folder", [] {}, false, true},
      {"a read-only data folder",
       [&] {
         std::filesystem::create_directory(Beside());
         ReadOnly(Beside());
       },
       true, true},
      {"no data folder, and none can be made", [&] { ReadOnly(Program()); }, true, true},
      {"no folder can be written",
       [&] {
         ReadOnly(Program());
         ReadOnly(AppData());
       },
       false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Beside());
    std::filesystem::remove_all(AppData() / "TavikHotkey");
    fake.files.read_only.clear();
    c.make();
    const DataFolder data = Choose(Exe());
    EXPECT_EQ(data.beside, PathToUtf8(Beside()));
    EXPECT_EQ(data.path, PathToUtf8(c.in_user_folder ? User() : Beside()));
    EXPECT_EQ(data.InUserFolder(), c.in_user_folder);
    EXPECT_EQ(data.moved_now, c.in_user_folder);
    EXPECT_EQ(data.writable, c.writable);
    EXPECT_FALSE(data.temporary);
    // Said once, with the folder's path; nothing to say about a folder beside that works.
    const std::string note = DataFolderNote(data);
    EXPECT_EQ(note.empty(), !c.in_user_folder && c.writable) << note;
    if (!note.empty()) {
      EXPECT_NE(note.find(data.path), std::string::npos) << note;
    }
    // The probe of the folder leaves nothing behind.
    if (c.writable) {
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(PathFromUtf8(data.path)), {}),
                c.in_user_folder ? 1 : 0);  // MovedFrom.txt
    }
  }

  // In the temporary folder (a ZIP opened in Explorer): the data stays beside, and the note says
  // that it does not last.
  const std::filesystem::path temp = dir.path() / "Temp" / "Temp1_Tavik.zip";
  std::filesystem::create_directories(temp);
  fake.files.read_only.clear();
  const DataFolder data = Choose(PathToUtf8(temp / "TavikHotkey.exe"));
  EXPECT_TRUE(data.temporary);
  EXPECT_EQ(data.path, PathToUtf8(temp / "data"));
  EXPECT_NE(DataFolderNote(data).find("临时"), std::string::npos);
  // A folder that only begins like the temporary one is none.
  std::filesystem::create_directories(dir.path() / "Temporary");
  EXPECT_FALSE(Choose(PathToUtf8(dir.path() / "Temporary" / "TavikHotkey.exe")).temporary);
}

TEST_F(DataFolderTest, WhatWasBesideIsCopiedOnceAndTheDataStaysWhereItWasLastWritten) {
  std::filesystem::create_directories(Beside());
  WriteBytes(Beside() / "Fav.txt", "home\r\nC:\\\r\n");
  WriteBytes(Beside() / "Settings.ini", "[Options]\r\nClock=0\r\n");
  WriteBytes(Beside() / "HotKey.txt", "Ctrl+F1\r\nold\r\n");
  std::filesystem::create_directories(User());
  WriteBytes(User() / "HotKey.txt", "Ctrl+F1\r\nnewer\r\n");  // a file there is never replaced
  ReadOnly(Beside());

  DataFolder data = Choose(Exe());
  ASSERT_TRUE(data.InUserFolder());
  EXPECT_EQ(data.copied, 2);
  EXPECT_EQ(ReadBytes(User() / "Fav.txt"), "home\r\nC:\\\r\n");
  EXPECT_EQ(ReadBytes(User() / "Settings.ini"), "[Options]\r\nClock=0\r\n");
  EXPECT_EQ(ReadBytes(User() / "HotKey.txt"), "Ctrl+F1\r\nnewer\r\n");
  EXPECT_FALSE(std::filesystem::exists(User() / "Alarm.txt"));

  // The folder beside becomes writable again: the data stays where the latest was written, and
  // nothing more is said or copied.
  fake.files.read_only.clear();
  WriteBytes(User() / "Fav.txt", "latest\r\nD:\\\r\n");
  data = Choose(Exe());
  EXPECT_EQ(data.path, PathToUtf8(User()));
  EXPECT_FALSE(data.moved_now);
  EXPECT_TRUE(DataFolderNote(data).empty());
  EXPECT_EQ(ReadBytes(User() / "Fav.txt"), "latest\r\nD:\\\r\n");

  // Another copy of the program, in a folder that can be written, keeps its own data.
  const std::filesystem::path other = dir.path() / "便携";
  std::filesystem::create_directories(other);
  EXPECT_EQ(Choose(PathToUtf8(other / "TavikHotkey.exe")).path, PathToUtf8(other / "data"));
}

// The files as another copy of the program sees them while this one holds some open: Windows
// refuses to make or delete a file that another process holds open without sharing it.
class HeldElsewhere : public FileSystem {
 public:
  std::optional<FileError> Read(const std::string& path, std::string& bytes) override {
    return files_.Read(path, bytes);
  }
  std::optional<FileError> Replace(const std::string& path, std::string_view bytes) override {
    if (held.contains(path)) {
      return FileError{FileStep::kCreate, "另一个程序正在使用此文件，进程无法访问。"};
    }
    return files_.Replace(path, bytes);
  }
  bool Exists(const std::string& path) override { return files_.Exists(path); }
  bool IsFile(const std::string& path) override { return files_.IsFile(path); }
  void CreateFolder(const std::string& path) override { files_.CreateFolder(path); }
  void Remove(const std::string& path) override {
    if (!held.contains(path)) files_.Remove(path);
  }

  std::set<std::string> held;

 private:
  StdFileSystem files_;
};

// Two copies started at the same moment (both from the autorun value, or a double click twice)
// probe the folder beside the program at once: neither may take it for one it can't write.
TEST_F(DataFolderTest, TwoCopiesStartingAtOnceBothKeepTheirDataBesideTheProgram) {
  HeldElsewhere second_copy_sees;
  std::optional<DataFolder> second;
  fake.files.before_write = [&](const std::string& path) {
    if (second) return;
    second_copy_sees.held.insert(path);  // the first copy's probe, open while it is written
    second = ChooseDataFolder(second_copy_sees, fake.folders, fake.codec, Exe(),
                              fake.session.copy_id + 1);
    second_copy_sees.held.erase(path);
  };
  const DataFolder first = Choose(Exe());
  fake.files.before_write = nullptr;
  ASSERT_TRUE(second);
  for (const DataFolder& data : {first, *second}) {
    EXPECT_EQ(data.path, PathToUtf8(Beside()));
    EXPECT_TRUE(data.writable);
    EXPECT_FALSE(data.moved_now);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Beside()), {}), 0);
  EXPECT_FALSE(std::filesystem::exists(AppData() / "TavikHotkey"));
}

TEST_F(DataFolderTest, AReadOnlyFolderEndsWithoutABoxAndTheFavouriteIsThereAtTheNextStart) {
  ReadOnly(Program());
  auto start = [&] {
    auto form = std::make_unique<TTavikHotKeyForm>(fake.ports());
    fake.session.claimed = false;
    form->FormCreate(Exe(), {});
    return form;
  };
  auto form = start();
  ASSERT_EQ(fake.dialogs.messages.size(), 1u);  // where the data lives now
  EXPECT_NE(fake.dialogs.messages[0].find(PathToUtf8(User())), std::string::npos);
  EXPECT_EQ(form->Data().path, PathToUtf8(User()));
  form->favourites.SpeedButton1Click("D:\\照片", "照片");
  form->FormDestroy();
  EXPECT_TRUE(fake.dialogs.errors.empty());
  EXPECT_EQ(fake.dialogs.messages.size(), 1u);

  form = start();
  EXPECT_EQ(fake.dialogs.messages.size(), 1u);  // said once
  ASSERT_EQ(form->ListView2.rows.size(), 1u);
  EXPECT_EQ(form->ListView2.rows[0].cells[0], "照片");
  form->FormDestroy();

  // Where nothing at all can be written, nothing is tried, not even at the end.
  ReadOnly(AppData());
  std::filesystem::remove_all(AppData() / "TavikHotkey");
  fake.dialogs.messages.clear();
  form = start();
  ASSERT_EQ(fake.dialogs.messages.size(), 1u);
  EXPECT_NE(fake.dialogs.messages[0].find("不会保存"), std::string::npos);
  const int writes = fake.files.replaces;
  form->favourites.SpeedButton1Click("E:\\", "E");
  form->SaveTimer();
  form->FormDestroy();
  EXPECT_EQ(fake.files.replaces, writes);
  EXPECT_TRUE(fake.dialogs.errors.empty());
  EXPECT_EQ(fake.dialogs.messages.size(), 1u);
}

// The note on where the data lives waits for its OK: the hotkeys work meanwhile.
TEST_F(DataFolderTest, TheHotkeysAreHeldWhileTheNoteOnTheDataFolderIsOpen) {
  ReadOnly(Program());
  std::size_t held = 0;
  fake.dialogs.on_box = [&] { held = fake.hotkeys.registered.size(); };
  TTavikHotKeyForm form(fake.ports());
  form.FormCreate(Exe(), {});
  ASSERT_EQ(fake.dialogs.messages.size(), 1u);
  EXPECT_GT(held, 0u);
  EXPECT_EQ(held, fake.hotkeys.registered.size());
  form.FormDestroy();
}

// An import replaces the files where the data lives, and the copies it keeps to undo it are
// there too, named in its question.
TEST_F(DataFolderTest, AnImportInTheUsersFolderKeepsItsCopiesThere) {
  ReadOnly(Program());
  TTavikHotKeyForm form(fake.ports());
  form.FormCreate(Exe(), {});
  ASSERT_EQ(form.Data().path, PathToUtf8(User()));
  const std::string backup = PathToUtf8(dir.path() / "备份.txt");
  form.favourites.SpeedButton1Click("D:\\照片", "照片");
  form.SaveTimer();
  form.ExportSettings(backup);
  form.favourites.SpeedButton2Click(0);
  form.options.ProgCheckBox = true;
  form.OptionsChanged();
  form.SaveTimer();
  const std::string emptied = ReadBytes(User() / "Fav.txt");
  const std::string settings = ReadBytes(User() / "Settings.ini");

  fake.dialogs.answer = true;
  ASSERT_TRUE(form.ImportSettings(backup));
  ASSERT_EQ(fake.dialogs.questions.size(), 1u);
  EXPECT_NE(fake.dialogs.questions[0].find(PathToUtf8(User())), std::string::npos);
  EXPECT_EQ(ReadBytes(User() / "Fav.before-import.txt"), emptied);
  EXPECT_EQ(ReadBytes(User() / "Settings.before-import.ini"), settings);
  EXPECT_FALSE(form.options.ProgCheckBox);
  EXPECT_FALSE(std::filesystem::exists(Beside()));
  ReportList read(2);
  ASSERT_EQ(LoadListView(fake.files, PathToUtf8(User() / "Fav.txt"), read, fake.codec).found,
            ListFound::kLoaded);
  ASSERT_EQ(read.rows.size(), 1u);
  EXPECT_EQ(read.rows[0].cells[0], "照片");
  form.FormDestroy();
  EXPECT_TRUE(fake.dialogs.errors.empty());
}

TEST_F(DataFolderTest, ACopyInTheTemporaryFolderWritesNoAutorunValue) {
  const std::filesystem::path temp = dir.path() / "Temp" / "Temp1_Tavik.zip";
  std::filesystem::create_directories(temp);
  TTavikHotKeyForm form(fake.ports());
  form.FormCreate(PathToUtf8(temp / "TavikHotkey.exe"), {});
  ASSERT_EQ(fake.dialogs.messages.size(), 1u);
  EXPECT_NE(fake.dialogs.messages[0].find("不会长久保留"), std::string::npos);
  form.AutoRunCheckBoxClick();
  form.FormDestroy();
  EXPECT_TRUE(fake.registry.values.empty());
  EXPECT_EQ(fake.dialogs.messages.size(), 1u);
}

}  // namespace
}  // namespace tavik
