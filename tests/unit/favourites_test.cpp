#include "favourites/favourites.h"

#include <gtest/gtest.h>

#include "fakes.h"

namespace tavik {
namespace {

using testing::FakeDialogs;
using testing::FakeShell;
using Opened = std::vector<std::pair<std::string, std::string>>;

class FavouritesTest : public ::testing::Test {
 protected:
  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> rows;
    for (const ListRow& row : list.rows) rows.push_back(row.cells);
    return rows;
  }

  ReportList list{2};
  FakeDialogs dialogs;
  FakeShell shell;
  Favourites page{list, dialogs, shell};
};

TEST(AliasOf, PartAfterTheLastBackslashOrTheDialogsLastFile) {
  const struct {
    const char* path;
    const char* dialog;
    const char* alias;
  } cases[] = {
      {"C:\\Windows\\notepad.exe", "", "notepad.exe"},
      {"C:\\Windows\\notepad.exe", "D:\\a.txt", "notepad.exe"},  // the dialog only fills a gap
      {"D:\\照片\\春天.jpg", "", "春天.jpg"},
      {"report", "", "report"},
      // A trailing backslash: the full path last chosen with the dialog, or nothing.
      {"C:\\", "", ""},
      {"C:\\", "D:\\Tools\\hk.exe", "D:\\Tools\\hk.exe"},
      {"C:\\Program Files\\", "D:\\Tools\\hk.exe", "D:\\Tools\\hk.exe"},
      // Forward slashes separate nothing.
      {"http://example.com/docs/index.html", "D:\\a.txt", "http://example.com/docs/index.html"},
      {"\\\\server\\share\\doc.txt", "", "doc.txt"},
      {"\\\\server\\share\\", "C:\\x.doc", "C:\\x.doc"},
      {"", "", ""},
      {"", "C:\\x.doc", "C:\\x.doc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AliasOf(c.path, c.dialog), c.alias) << c.path << " | " << c.dialog;
  }
}

TEST_F(FavouritesTest, TypingIntoThePathBoxReplacesTheAlias) {
  const FavouriteBoxes boxes = page.ComboBox2Change("C:\\Windows\\notepad.exe", "");
  EXPECT_EQ(boxes.alias, "notepad.exe");
  EXPECT_FALSE(boxes.path) << "the user's own text stays in the path box";
}

TEST_F(FavouritesTest, FileDialogChosenOrCancelled) {
  // Chosen: the full path into the path box, its file name into the alias box.
  FavouriteBoxes boxes =
      page.OpenFileBtn2Click("http://old/", std::string("C:\\Windows\\notepad.exe"), "");
  EXPECT_EQ(boxes.path, "C:\\Windows\\notepad.exe");
  EXPECT_EQ(boxes.alias, "notepad.exe");

  // Cancelled: the path box stays, and the alias rule still overwrites a typed alias.
  boxes = page.OpenFileBtn2Click("D:\\docs\\plan.txt", std::nullopt, "C:\\Windows\\notepad.exe");
  EXPECT_FALSE(boxes.path);
  EXPECT_EQ(boxes.alias, "plan.txt");

  // Cancelled over a folder path: the file last chosen on either page.
  boxes = page.OpenFileBtn2Click("D:\\", std::nullopt, "C:\\Windows\\notepad.exe");
  EXPECT_EQ(boxes.alias, "C:\\Windows\\notepad.exe");
}

TEST_F(FavouritesTest, AddressPromptFillsThePathBoxAndNotTheAlias) {
  FavouriteBoxes boxes = page.HttpBtn1Click(std::string("http://example.com/a/b"));
  EXPECT_EQ(boxes.path, "http://example.com/a/b");
  EXPECT_FALSE(boxes.alias);

  boxes = page.HttpBtn1Click(std::nullopt);  // cancelled
  EXPECT_EQ(boxes.path, "http://");
  EXPECT_FALSE(boxes.alias);
}

TEST_F(FavouritesTest, AddAppendsWhatTheBoxesHoldWithoutChecks) {
  EXPECT_TRUE(page.SpeedButton1Click("C:\\a.txt", kAliasHint));  // the untouched alias box
  EXPECT_TRUE(page.SpeedButton1Click("http://example.com/", "例子"));
  EXPECT_TRUE(page.SpeedButton1Click("http://example.com/", "例子"));  // twice: two rows
  EXPECT_TRUE(page.SpeedButton1Click("D:\\", ""));
  EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{{"可取一个简明的名字", "C:\\a.txt"},
                                                           {"例子", "http://example.com/"},
                                                           {"例子", "http://example.com/"},
                                                           {"", "D:\\"}}));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FavouritesTest, AddWithAnEmptyPathSaysSoAndAddsNothing) {
  page.SpeedButton1Click("C:\\a.txt", "a");
  EXPECT_FALSE(page.SpeedButton1Click("", "a"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"文件名为空"});
  EXPECT_EQ(list.rows.size(), 1u);
}

TEST_F(FavouritesTest, DeleteRemovesOnlyTheSelectedRow) {
  for (const char* path : {"C:\\1", "C:\\2", "C:\\3"}) page.SpeedButton1Click(path, path);
  EXPECT_FALSE(page.SpeedButton2Click(std::nullopt));
  EXPECT_FALSE(page.SpeedButton2Click(3));
  EXPECT_TRUE(page.SpeedButton2Click(1));
  EXPECT_EQ(Rows(),
            (std::vector<std::vector<std::string>>{{"C:\\1", "C:\\1"}, {"C:\\3", "C:\\3"}}));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FavouritesTest, OpenGivesTheSelectedPathToTheShell) {
  page.SpeedButton1Click("C:\\Windows\\notepad.exe", "记事本");
  page.SpeedButton1Click("http://example.com/", "例子");
  page.ListView2DblClick(std::nullopt);
  page.ListView2DblClick(2);
  EXPECT_TRUE(shell.opened.empty());
  page.ListView2DblClick(1);
  page.ListView2DblClick(0);
  EXPECT_EQ(shell.opened, (Opened{{"http://example.com/", ""}, {"C:\\Windows\\notepad.exe", ""}}));
  // A path with arguments is split when it is opened, as a hotkey's target is.
  for (const OpenRequest& request : shell.requests) EXPECT_TRUE(request.split) << request.file;
}

// Files, folders and shortcuts dropped from Explorer: one row each, named by the alias rule, a
// shortcut as its own path.
TEST_F(FavouritesTest, DroppedItemsAddOneRowEach) {
  page.SpeedButton1Click("C:\\a.txt", "a");
  page.FilesDropped({"D:\\照片\\春天.jpg", "C:\\Users\\me\\Desktop\\记事本.lnk", "D:\\工具", "E:\\", ""});
  EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{
                        {"a", "C:\\a.txt"},
                        {"春天.jpg", "D:\\照片\\春天.jpg"},
                        {"记事本.lnk", "C:\\Users\\me\\Desktop\\记事本.lnk"},
                        {"工具", "D:\\工具"},
                        {"E:\\", "E:\\"}}));
}

}  // namespace
}  // namespace tavik
