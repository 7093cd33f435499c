// Favourites: short names for files and web addresses, opened by a double click or Enter.
#include "scenario.h"

namespace scenario {
namespace {

class FavouritesScenario : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    StartAgain();
  }
  void TearDown() override {
    for (HWND box : program_ ? OpenMessageBoxes(program_->Pid()) : std::vector<HWND>{}) {
      if (!AnswerButton(box, IDCANCEL)) AnswerOk(box);
    }
    if (program_ && !program_->Exited()) CloseWithButton(*program_, main_);
    CloseNotepads();
  }

  void StartAgain() {
    main_ = Start(program_);
    ASSERT_NE(main_, nullptr);
    ASSERT_TRUE(ClickTab(Control(main_, IDC_PAGECONTROL), 1));
    list_ = Control(main_, IDC_LISTVIEW2);
    path_ = Control(main_, IDC_COMBOBOX2);
    alias_ = Control(main_, IDC_NAMEEDIT);
  }

  // Types into the path box as a user does: its edit field changes, the box tells the page.
  void TypePath(const std::string& text) {
    HWND edit = FindWindowExW(path_, nullptr, L"Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    TypeText(edit, text);
  }
  void Add(int rows_after) {
    Click(Control(main_, IDC_SPEEDBUTTON1));
    ASSERT_TRUE(WaitUntil([&] { return ListCount(list_) == rows_after; }));
  }
  // Waits for the program's dialog, checks its title.
  HWND Dialog(const std::string& title) {
    HWND box = WaitMessageBox(program_->Pid());
    EXPECT_NE(box, nullptr) << "no dialog " << title;
    if (box != nullptr) {
      EXPECT_EQ(WindowTitle(box), title);
    }
    return box;
  }

  std::unique_ptr<Program> program_;
  HWND main_ = nullptr;
  HWND list_ = nullptr;
  HWND path_ = nullptr;
  HWND alias_ = nullptr;
};

bool NotepadShows(const std::string& name) {
  for (HWND hwnd : NotepadWindows()) {
    if (WindowTitle(hwnd).find(name) != std::string::npos) return true;
  }
  return false;
}

TEST_F(FavouritesScenario, TxtFileOpensInNotepadByDoubleClickAndByEnter) {
  CloseNotepads();
  // Windows opens text files in Notepad; a fresh Wine prefix knows the type "txtfile" but does
  // not give it the extension.
  const char* classes = ".txt";
  const std::optional<std::string> association = RegReadString(HKEY_CLASSES_ROOT, classes, "");
  if (!association) RegWriteString(HKEY_CLASSES_ROOT, classes, "", "txtfile");
  const std::string file = folder_ + "\\会议 记录.txt";
  WriteFile(file, "agenda\r\n");
  EXPECT_EQ(Text(alias_), "可取一个简明的名字");
  TypePath(file);
  EXPECT_EQ(Text(alias_), "会议 记录.txt");
  Add(1);
  EXPECT_EQ(ListRows(list_, 2), (Rows{{"会议 记录.txt", file}}));

  ListDoubleClick(list_, 0);
  EXPECT_TRUE(WaitUntil([] { return NotepadShows("会议 记录"); }, 10000));
  CloseNotepads();

  ListSelect(list_, 0);
  PostMessageW(list_, WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_TRUE(WaitUntil([] { return NotepadShows("会议 记录"); }, 10000));
  EXPECT_TRUE(OpenMessageBoxes(program_->Pid()).empty());
  if (!association) RegDeleteValueIfAny(HKEY_CLASSES_ROOT, classes, "");
}

TEST_F(FavouritesScenario, AddressPromptEmptyPathAndDelete) {
  // The keyboard order: the path box, the alias box, then the list.
  EXPECT_EQ(TabOrder(main_, path_, 3),
            (std::vector<int>{IDC_COMBOBOX2, IDC_NAMEEDIT, IDC_LISTVIEW2}));

  // The address goes into the path box; the alias typed before stays.
  SetText(alias_, "新闻");
  Click(Control(main_, IDC_HTTPBTN1));
  HWND box = Dialog("请输入一个网址");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Text(GetDlgItem(box, 202)), "http://");
  SetText(GetDlgItem(box, 202), "http://example.com/新闻");
  ASSERT_TRUE(AnswerOk(box));
  EXPECT_EQ(Text(path_), "http://example.com/新闻");
  EXPECT_EQ(Text(alias_), "新闻");
  Add(1);

  // Cancelled: "http://", the alias still untouched.
  Click(Control(main_, IDC_HTTPBTN1));
  box = Dialog("请输入一个网址");
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(AnswerButton(box, IDCANCEL));
  EXPECT_EQ(Text(path_), "http://");
  EXPECT_EQ(Text(alias_), "新闻");

  // Typed, an address is its own alias (a forward slash is no separator); a path that ends
  // with a backslash takes the dialog's file name, none yet.
  TypePath("http://example.com/a");
  EXPECT_EQ(Text(alias_), "http://example.com/a");
  TypePath("C:\\资料\\");
  EXPECT_EQ(Text(alias_), "");

  TypePath("");
  Click(Control(main_, IDC_SPEEDBUTTON1));
  box = Dialog(kTitle);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), "文件名为空");
  ASSERT_TRUE(AnswerOk(box));
  EXPECT_EQ(ListRows(list_, 2), (Rows{{"新闻", "http://example.com/新闻"}}));

  // "删除" with nothing selected does nothing; with the row selected, deletes it at once.
  ListSelect(list_, -1);
  Click(Control(main_, IDC_SPEEDBUTTON2));
  ListSelect(list_, 0);
  Click(Control(main_, IDC_SPEEDBUTTON2));
  ASSERT_TRUE(WaitUntil([&] { return ListCount(list_) == 0; }));
  EXPECT_TRUE(OpenMessageBoxes(program_->Pid()).empty());
}

TEST_F(FavouritesScenario, FileButtonSetsThePathAndTheAliasCancelledToo) {
  const std::string file = folder_ + "\\照片 集.txt";
  WriteFile(file, "");
  Click(Control(main_, IDC_OPENFILEBTN2));
  HWND dialog = WaitMessageBox(program_->Pid(), 10000);
  ASSERT_NE(dialog, nullptr);
  HWND name = FindControl(dialog, 1148);  // the file name box
  if (name == nullptr) name = FindControl(dialog, 1152);
  ASSERT_NE(name, nullptr);
  SetText(name, file);
  ASSERT_TRUE(AnswerOk(dialog));
  EXPECT_EQ(Text(path_), file);
  EXPECT_EQ(Text(alias_), "照片 集.txt");
  // The dialog leaves the program's current folder where it was.
  EXPECT_EQ(program_->CurrentFolder(), SystemFolderAsCurrent());

  // A path ending with a backslash now takes the full path chosen last.
  TypePath("C:\\");
  EXPECT_EQ(Text(alias_), file);
  // A cancelled dialog leaves the path and still applies the rule over a typed alias.
  SetText(alias_, "我的");
  Click(Control(main_, IDC_OPENFILEBTN2));
  dialog = WaitMessageBox(program_->Pid(), 10000);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(AnswerButton(dialog, IDCANCEL));
  EXPECT_EQ(Text(path_), "C:\\");
  EXPECT_EQ(Text(alias_), file);
}

TEST_F(FavouritesScenario, RowsSurviveARestartInOrder) {
  TypePath("C:\\windows\\notepad.exe");
  Add(1);
  TypePath("http://www.example.com/");
  Add(2);
  TypePath("C:\\windows\\");
  SetText(alias_, "系统文件夹");
  Add(3);
  const Rows rows = {{"notepad.exe", "C:\\windows\\notepad.exe"},
                     {"http://www.example.com/", "http://www.example.com/"},
                     {"系统文件夹", "C:\\windows\\"}};
  EXPECT_EQ(ListRows(list_, 2), rows);

  CloseWithButton(*program_, main_);
  std::vector<std::string> lines;
  for (const auto& row : rows) lines.insert(lines.end(), row.begin(), row.end());
  EXPECT_EQ(ReadFileBytes(DataFile("Fav.txt")), Lines(lines));

  StartAgain();
  EXPECT_EQ(ListRows(list_, 2), rows);
  SaveScreenshot(main_, "favourites-page");
}

}  // namespace
}  // namespace scenario
