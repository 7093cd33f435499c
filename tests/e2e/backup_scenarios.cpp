// The backup on the options page: "导出设置…" writes one file, "导入设置…" brings everything back
// from it after a question.
#include "scenario.h"

namespace scenario {
namespace {

class BackupScenario : public Scenario {
 protected:
  void TearDown() override {
    for (HWND box : program_ ? OpenMessageBoxes(program_->Pid()) : std::vector<HWND>{}) {
      if (!AnswerButton(box, IDCANCEL) && !AnswerButton(box, IDNO)) AnswerOk(box);
    }
    if (program_ && !program_->Exited()) CloseWithButton(*program_, main_);
  }

  // Clicks the button, waits for the file dialog and chooses `file` in it, typed into its own
  // name box.
  void ChooseFile(int button, const std::string& file) {
    Click(Control(main_, button));
    HWND dialog = WaitMessageBox(program_->Pid(), 10000);
    ASSERT_NE(dialog, nullptr) << "no file dialog";
    HWND name = FindControl(dialog, 1148);  // the file name box
    if (name == nullptr) name = FindControl(dialog, 1152);
    ASSERT_NE(name, nullptr);
    SetText(name, file);
    ASSERT_TRUE(AnswerOk(dialog));
  }

  std::unique_ptr<Program> program_;
  HWND main_ = nullptr;
};

TEST_F(BackupScenario, ExportDeleteEveryFavouriteImportAndTheyAreBack) {
  const Rows favourites = {
      {"照片", "C:\\照片"}, {"例子", "http://example.com/"}, {"系统", "C:\\windows\\"}};
  std::vector<std::string> lines;
  for (const auto& row : favourites) lines.insert(lines.end(), row.begin(), row.end());
  CreateDirectoryW(Widen(Data()).c_str(), nullptr);
  WriteFile(DataFile("Fav.txt"), Lines(lines));
  main_ = Start(program_);
  ASSERT_NE(main_, nullptr);
  HWND tab = Control(main_, IDC_PAGECONTROL);
  const std::string backup = folder_ + "\\备份 文件.txt";

  ASSERT_TRUE(ClickTab(tab, 4));
  ASSERT_NO_FATAL_FAILURE(ChooseFile(IDC_EXPORTBTN, backup));
  HWND box = WaitMessageBox(program_->Pid());
  ASSERT_NE(box, nullptr) << "the export said nothing";
  EXPECT_EQ(MessageBoxText(box),
            "已导出到“" + backup + "”：热键 6 个，收藏 3 个，提醒 0 个，以及全部设置。");
  ASSERT_TRUE(AnswerOk(box));
  EXPECT_EQ(ReadFileBytes(backup).substr(0, 3), "\xEF\xBB\xBF");

  // Every favourite deleted.
  ASSERT_TRUE(ClickTab(tab, 1));
  HWND list = Control(main_, IDC_LISTVIEW2);
  for (int left = 2; left >= 0; --left) {
    ListSelect(list, 0);
    Click(Control(main_, IDC_SPEEDBUTTON2));
    ASSERT_TRUE(WaitUntil([&] { return ListCount(list) == left; }));
  }
  ASSERT_TRUE(WaitUntil([&] { return ReadFileBytes(DataFile("Fav.txt")).empty(); }));

  // Imported: the question says what the file holds; "否" changes nothing, "是" brings it back.
  ASSERT_TRUE(ClickTab(tab, 4));
  for (const int answer : {IDNO, IDYES}) {
    ASSERT_NO_FATAL_FAILURE(ChooseFile(IDC_IMPORTBTN, backup));
    box = WaitMessageBox(program_->Pid());
    ASSERT_NE(box, nullptr) << "the import asked nothing";
    EXPECT_NE(MessageBoxText(box).find("热键 6 个，收藏 3 个，提醒 0 个"), std::string::npos)
        << MessageBoxText(box);
    // Enter answers "否": nothing is replaced by a key pressed in haste.
    EXPECT_EQ(FocusedWindow(box), GetDlgItem(box, IDNO));
    ASSERT_TRUE(AnswerButton(box, answer));
    EXPECT_TRUE(WaitUntil([&] { return OpenMessageBoxes(program_->Pid()).empty(); }));
    if (answer == IDNO) {
      EXPECT_EQ(ListCount(list), 0);
      EXPECT_FALSE(FileExists(DataFile("Fav.before-import.txt")));
    }
  }
  EXPECT_EQ(ListRows(list, 2), favourites);
  EXPECT_EQ(ReadFileBytes(DataFile("Fav.txt")), Lines(lines));
  EXPECT_EQ(ReadFileBytes(DataFile("Fav.before-import.txt")), "");
  EXPECT_EQ(ListRows(Control(main_, IDC_LISTVIEW1), 2), kBuiltIn);
}

}  // namespace
}  // namespace scenario
