// Nothing lost where people really keep the program: a settings file edited in Notepad, two
// copies on the same lists, a folder where nothing can be written, a copy run from a ZIP.
#include "scenario.h"

namespace scenario {
namespace {

// A write goes to the disk before it counts (the program flushes it): on a busy disk that can
// take a few seconds. What another copy wrote shows in this one soon after.
constexpr int kDiskMs = 15000;
constexpr int kSeenMs = 3000;

bool FileIs(const std::string& file, const std::string& bytes) {
  return WaitUntil([&] { return FileExists(file) && ReadFileBytes(file) == bytes; }, kDiskMs);
}

void AddFavourite(HWND main, const std::string& path, const std::string& alias) {
  ASSERT_TRUE(ClickTab(FindControl(main, IDC_PAGECONTROL), 1));
  HWND list = FindControl(main, IDC_LISTVIEW2);
  const int before = ListCount(list);
  SetText(FindControl(main, IDC_COMBOBOX2), path);
  SetText(FindControl(main, IDC_NAMEEDIT), alias);
  Click(FindControl(main, IDC_SPEEDBUTTON1));
  ASSERT_TRUE(WaitUntil([&] { return ListCount(list) == before + 1; }));
}

Rows Favourites(HWND main) {
  EXPECT_TRUE(ClickTab(FindControl(main, IDC_PAGECONTROL), 1));
  return ListRows(FindControl(main, IDC_LISTVIEW2), 2);
}

TEST_F(Scenario, ASettingsFileSavedAsAnsiInNotepadIsReadAndKeptWhole) {
  CreateDirectoryW(Widen(Data()).c_str(), nullptr);
  WriteFile(DataFile("Settings.ini"),
            Gbk("[Options]\r\nAutoRun=0\r\n[Titles]\r\nEntry=草稿 - 记事本\r\nEntry=报表\r\n"
                "[我的设置]\r\n备注=别删\r\n"));
  std::unique_ptr<Program> program;
  HWND main = Start(program);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(main); }));
  EXPECT_TRUE(OpenMessageBoxes(program->Pid()).empty());
  EXPECT_FALSE(RunValue(HKEY_CURRENT_USER));
  HWND tab = Control(main, IDC_PAGECONTROL);
  ASSERT_TRUE(ClickTab(tab, 2));
  EXPECT_EQ(ListBoxItems(Control(main, IDC_LISTBOX1)),
            (std::vector<std::string>{"草稿 - 记事本", "报表"}));
  ASSERT_TRUE(ClickTab(tab, 4));
  EXPECT_FALSE(Checked(Control(main, IDC_AUTORUNCHECKBOX)));

  // An unrelated change: the file, now in UTF-8, still holds all it held.
  Click(Control(main, IDC_CLOCKCHECKBOX));
  ASSERT_TRUE(WaitUntil(
      [&] { return ReadFileBytes(DataFile("Settings.ini")).find("Clock=0") != std::string::npos; },
      kDiskMs));
  const std::string written = ReadFileBytes(DataFile("Settings.ini"));
  for (const char* kept : {"AutoRun=0\r\n", "[Titles]\r\nEntry=草稿 - 记事本\r\nEntry=报表\r\n",
                           "[我的设置]\r\n备注=别删\r\n"}) {
    EXPECT_NE(written.find(kept), std::string::npos) << kept << " in\n" << written;
  }
  CloseWithButton(*program, main);
  EXPECT_FALSE(RunValue(HKEY_CURRENT_USER));
}

TEST_F(Scenario, TwoCopiesSeeEachOthersFavouritesAndLoseNothing) {
  std::unique_ptr<Program> first;
  HWND first_main = Start(first);
  ASSERT_NE(first_main, nullptr);
  auto second = std::make_unique<Program>(Exe(), std::vector<std::string>{}, folder_);
  for (const std::string& said :
       {std::string("程序已经运行"), std::string(kBuiltInHeldElsewhere)}) {
    HWND box = WaitMessageBox(second->Pid());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), said);
    ASSERT_TRUE(AnswerOk(box));
  }
  HWND second_main = second->WaitMainWindow(kTitle, kStartMs);
  ASSERT_NE(second_main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(second_main); }));
  EXPECT_TRUE(Favourites(first_main).empty());
  EXPECT_TRUE(Favourites(second_main).empty());
  const auto shows = [](HWND main, const Rows& rows) {
    return WaitUntil([&] { return ListRows(FindControl(main, IDC_LISTVIEW2), 2) == rows; },
                     kSeenMs);
  };

  AddFavourite(first_main, "C:\\甲的文件", "甲");
  EXPECT_TRUE(FileIs(DataFile("Fav.txt"), Lines({"甲", "C:\\甲的文件"})));
  EXPECT_TRUE(shows(second_main, {{"甲", "C:\\甲的文件"}}));

  AddFavourite(second_main, "D:\\乙的文件", "乙");
  const Rows both = {{"甲", "C:\\甲的文件"}, {"乙", "D:\\乙的文件"}};
  EXPECT_TRUE(FileIs(DataFile("Fav.txt"), Lines({"甲", "C:\\甲的文件", "乙", "D:\\乙的文件"})));
  EXPECT_TRUE(shows(first_main, both));
  EXPECT_EQ(Favourites(second_main), both);

  for (const Program* copy : {first.get(), second.get()}) {
    for (HWND box : OpenMessageBoxes(copy->Pid())) ADD_FAILURE() << MessageBoxText(box);
  }
  CloseWithButton(*second, second_main);
  CloseWithButton(*first, first_main);
  EXPECT_EQ(ReadFileBytes(DataFile("Fav.txt")),
            Lines({"甲", "C:\\甲的文件", "乙", "D:\\乙的文件"}));
}

// The data folder beside the program can't be written (as under Program Files, or on a
// read-only share): the data lives in the user's application data folder.
class ReadOnlyFolderScenario : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    wchar_t app_data[MAX_PATH];
    ASSERT_GT(GetEnvironmentVariableW(L"APPDATA", app_data, MAX_PATH), 0u);
    user_app_ = Narrow(app_data) + "\\TavikHotkey";
    // A run that failed half-way may have left its folder as it was.
    Writable();
    MakeEmptyFolder(Data());
    RemoveUserFolder();
  }
  void TearDown() override {
    Writable();
    RemoveUserFolder();
  }
  void Writable() const {
    if (FileExists(Data())) {
      EXPECT_TRUE(SetImmutable(Data(), false));
    }
  }
  void RemoveUserFolder() const {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(Widen(user_app_)), ignored);
  }
  std::string UserData() const { return user_app_ + "\\data"; }

  std::string user_app_;
};

TEST_F(ReadOnlyFolderScenario, TheFavouriteGoesToTheUsersFolderAndTheEndShowsNoBox) {
  WriteFile(DataFile("Fav.txt"), Lines({"旧的", "C:\\旧"}));
  ASSERT_TRUE(SetImmutable(Data(), true));
  auto program = std::make_unique<Program>(Exe(), std::vector<std::string>{}, folder_);
  HWND box = WaitMessageBox(program->Pid());
  ASSERT_NE(box, nullptr);
  EXPECT_NE(MessageBoxText(box).find("“" + UserData() + "”"), std::string::npos)
      << MessageBoxText(box);
  ASSERT_TRUE(AnswerOk(box));
  HWND main = program->WaitMainWindow(kTitle, kStartMs);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(main); }));
  EXPECT_EQ(Favourites(main), (Rows{{"旧的", "C:\\旧"}}));  // copied there first

  AddFavourite(main, "D:\\照片", "照片");
  const std::string both = Lines({"旧的", "C:\\旧", "照片", "D:\\照片"});
  EXPECT_TRUE(FileIs(UserData() + "\\Fav.txt", both));
  CloseWithButton(*program, main);  // no box holds up the end
  EXPECT_EQ(ReadFileBytes(DataFile("Fav.txt")), Lines({"旧的", "C:\\旧"}));

  // The next start says nothing more, shows the favourite and where the data lives.
  main = Start(program);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(main); }));
  EXPECT_TRUE(OpenMessageBoxes(program->Pid()).empty());
  EXPECT_EQ(Favourites(main), (Rows{{"旧的", "C:\\旧"}, {"照片", "D:\\照片"}}));
  ASSERT_TRUE(ClickTab(Control(main, IDC_PAGECONTROL), 4));
  EXPECT_EQ(Text(Control(main, IDC_DATAFOLDERLABEL)), UserData());
  CloseWithButton(*program, main);
  EXPECT_EQ(ReadFileBytes(UserData() + "\\Fav.txt"), both);
}

TEST_F(Scenario, ACopyRunFromTheTemporaryFolderSaysItDoesNotLastAndWritesNoAutorunValue) {
  wchar_t temp[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  // Where Explorer unpacks a program that is opened inside a ZIP.
  const std::string unpacked = Narrow(temp) + "Temp1_TavikHotkey.zip";
  MakeEmptyFolder(unpacked);
  const std::string exe = unpacked + "\\TavikHotkey.exe";
  ASSERT_TRUE(CopyFileW(Widen(Exe()).c_str(), Widen(exe).c_str(), FALSE));
  Program program(exe, {}, unpacked);
  HWND box = WaitMessageBox(program.Pid());
  ASSERT_NE(box, nullptr);
  EXPECT_NE(MessageBoxText(box).find("临时"), std::string::npos) << MessageBoxText(box);
  ASSERT_TRUE(AnswerOk(box));
  HWND main = program.WaitMainWindow(kTitle, kStartMs);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(main); }));
  EXPECT_FALSE(RunValue(HKEY_CURRENT_USER));
  CloseWithButton(program, main);
  EXPECT_FALSE(RunValue(HKEY_CURRENT_USER));
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(Widen(unpacked)), ignored);
}

}  // namespace
}  // namespace scenario
