#include "app/list_file.h"

#include <gtest/gtest.h>

#include "../shared/codec_cases.h"
#include "fakes.h"

namespace tavik {
namespace {

using testing::IconvCodec;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using Lines = std::vector<std::string>;

TEST(SplitListLines, LineEndsBlanksAndNul) {
  const struct {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},                               // no final line end
      {"a\n\rb", {"a", "", "b"}},                           // LF CR is two line ends
      {"\r\n\r\n", {"", ""}},                               // empty cells
      {"  a \t\r\n", {"  a \t"}},                           // blanks are kept
      {std::string("a\r\nb\0c\r\nd\r\n", 11), {"a", "b"}},  // a NUL ends the text
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitListLines(c.text), c.lines) << "text: " << c.text;
  }
}

TEST(IconvCodec, RefusesWhatTheProgramsCodecRefuses) {
  IconvCodec codec;
  for (const auto& c : testing::kCodecCases) {
    std::string gbk;
    EXPECT_EQ(codec.ToGbk(c.text, gbk), c.gbk) << c.text;
    if (c.gbk) {
      EXPECT_EQ(codec.FromGbk(gbk), c.text);
    }
  }
}

TEST(ListFile, LinesEndingInAHighByteSurviveEveryKindOfLineEnd) {
  // 记事本 ends in the byte BE: a decoder that sees the LF after it as a second byte would
  // swallow the line end.
  const std::string gbk_rows[] = {
      "Ctrl+N\n\xBC\xC7\xCA\xC2\xB1\xBE\nCtrl+F1\nC:\\a.txt\n",
      "Ctrl+N\r\xBC\xC7\xCA\xC2\xB1\xBE\rCtrl+F1\rC:\\a.txt\r",
      "Ctrl+N\r\n\xBC\xC7\xCA\xC2\xB1\xBE\r\nCtrl+F1\r\nC:\\a.txt",
      // UTF-8 without a byte-order mark, as an ordinary editor writes it
      "Ctrl+N\n记事本\nCtrl+F1\nC:\\a.txt\n",
  };
  TempDir dir;
  const auto file = dir.path() / "HotKey.txt";
  for (const std::string& bytes : gbk_rows) {
    WriteBytes(file, bytes);
    ReportList list(2);
    std::string error;
    ASSERT_TRUE(LoadListView(file, list, IconvCodec(), error)) << error;
    ASSERT_EQ(list.rows.size(), 2u) << bytes;
    EXPECT_EQ(list.rows[0].cells, (Lines{"Ctrl+N", "记事本"})) << bytes;
    EXPECT_EQ(list.rows[1].cells, (Lines{"Ctrl+F1", "C:\\a.txt"})) << bytes;
  }
  // GBK text that happens to hold no well-formed UTF-8 stays GBK.
  EXPECT_EQ(DecodeListLines("\xD6\xD0\xCE\xC4\n", IconvCodec()), Lines{"中文"});
  EXPECT_EQ(DecodeListLines("plain\r\n", IconvCodec()), Lines{"plain"});
}

TEST(ListFile, SavesGbkBytesWithCrLfAndReadsThemBack) {
  TempDir dir;
  const auto file = dir.path() / "HotKey.txt";
  ReportList list(2);
  list.AddRow({"Ctrl+F1", "隐藏所有窗口"});
  list.AddRow({"Ctrl+N", "记事本"});
  std::string error;
  ASSERT_TRUE(SaveListView(file, list, IconvCodec(), error)) << error;

  // 记事本 in GBK is BC C7 CA C2 B1 BE.
  const std::string bytes = ReadBytes(file);
  EXPECT_TRUE(bytes.ends_with("Ctrl+N\r\n\xBC\xC7\xCA\xC2\xB1\xBE\r\n"));
  EXPECT_TRUE(bytes.starts_with("Ctrl+F1\r\n"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "HotKey.txt.new"));

  ReportList loaded(2);
  loaded.AddRow({"stale", "row"});
  ASSERT_TRUE(LoadListView(file, loaded, IconvCodec(), error)) << error;
  ASSERT_EQ(loaded.rows.size(), 2u);
  EXPECT_EQ(loaded.rows[0].cells, (Lines{"Ctrl+F1", "隐藏所有窗口"}));
  EXPECT_EQ(loaded.rows[1].cells, (Lines{"Ctrl+N", "记事本"}));
}

TEST(ListFile, EmptyCellsBlanksAndEmptyLists) {
  TempDir dir;
  const auto file = dir.path() / "Alarm.txt";
  std::string error;

  ReportList empty(5);
  ASSERT_TRUE(SaveListView(file, empty, IconvCodec(), error));
  EXPECT_EQ(std::filesystem::file_size(file), 0u);
  ReportList loaded(5);
  loaded.AddRow({"x"});
  ASSERT_TRUE(LoadListView(file, loaded, IconvCodec(), error));
  EXPECT_TRUE(loaded.rows.empty());

  ReportList list(5);
  list.AddRow({"", "", "", "", ""});
  list.AddRow({" 2024/1/2 ", "每天一次", "1", "", "  "});
  ASSERT_TRUE(SaveListView(file, list, IconvCodec(), error));
  EXPECT_TRUE(ReadBytes(file).starts_with("\r\n\r\n\r\n\r\n\r\n 2024/1/2 \r\n"));
  ASSERT_TRUE(LoadListView(file, loaded, IconvCodec(), error));
  ASSERT_EQ(loaded.rows.size(), 2u);
  EXPECT_EQ(loaded.rows[0].cells, list.rows[0].cells);
  EXPECT_EQ(loaded.rows[1].cells, list.rows[1].cells);
}

TEST(ListFile, IncompleteLastRowIsDroppedAndLeftOutOfTheNextSave) {
  TempDir dir;
  const auto file = dir.path() / "Alarm.txt";
  WriteBytes(file, "2024/1/2 8:00:00\n\xC3\xBF\xCC\xEC\xD2\xBB\xB4\xCE\n1\nmsg\n\nextra1\nextra2");
  ReportList list(5);
  std::string error;
  ASSERT_TRUE(LoadListView(file, list, IconvCodec(), error));
  ASSERT_EQ(list.rows.size(), 1u);
  EXPECT_EQ(list.rows[0].cells, (Lines{"2024/1/2 8:00:00", "每天一次", "1", "msg", ""}));

  ASSERT_TRUE(SaveListView(file, list, IconvCodec(), error));
  EXPECT_EQ(SplitListLines(ReadBytes(file)).size(), 5u);
  EXPECT_EQ(ReadBytes(file),
            "2024/1/2 8:00:00\r\n\xC3\xBF\xCC\xEC\xD2\xBB\xB4\xCE\r\n1\r\nmsg\r\n\r\n");

  WriteBytes(file, "only an alias\r\n");
  ReportList favourites(2);
  ASSERT_TRUE(LoadListView(file, favourites, IconvCodec(), error));
  EXPECT_TRUE(favourites.rows.empty());
}

// A text that GBK lacks, and a text whose GBK bytes are well-formed UTF-8 too ("图片" is CD BC
// C6 AC, "ͼƬ" in UTF-8: a file of nothing else would read back as other characters), are
// written as UTF-8 with the byte-order mark.
TEST(ListFile, TextsGbkCannotCarryAreWrittenAsUtf8WithByteOrderMark) {
  TempDir dir;
  const auto file = dir.path() / "Fav.txt";
  const struct {
    std::vector<std::string> cells;
    std::string bytes;
  } cases[] = {
      {{"笑脸 😀", "C:\\照片\\a.jpg"}, "\xEF\xBB\xBF笑脸 😀\r\nC:\\照片\\a.jpg\r\n"},
      {{"图片", "D:\\图片"}, "\xEF\xBB\xBF图片\r\nD:\\图片\r\n"},
  };
  std::string error;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cells[0]);
    ReportList list(2);
    list.AddRow(c.cells);
    ASSERT_TRUE(SaveListView(file, list, IconvCodec(), error));
    EXPECT_EQ(ReadBytes(file), c.bytes);
    ReportList loaded(2);
    ASSERT_TRUE(LoadListView(file, loaded, IconvCodec(), error));
    ASSERT_EQ(loaded.rows.size(), 1u);
    EXPECT_EQ(loaded.rows[0].cells, c.cells);
  }

  // Once every text fits GBK again, the file goes back to GBK.
  ReportList list(2);
  list.AddRow({"笑脸", "C:\\照片\\a.jpg"});
  ASSERT_TRUE(SaveListView(file, list, IconvCodec(), error));
  EXPECT_EQ(ReadBytes(file).substr(0, 4), "\xD0\xA6\xC1\xB3");
}

TEST(ListFile, FailedSaveLeavesTheOldFileWhole) {
  TempDir dir;
  const auto file = dir.path() / "Fav.txt";
  WriteBytes(file, "old\r\nC:\\old\r\n");
  std::filesystem::create_directory(dir.path() / "Fav.txt.new");  // the new text can't be made
  ReportList list(2);
  list.AddRow({"new", "C:\\new"});
  std::string error;
  EXPECT_FALSE(SaveListView(file, list, IconvCodec(), error));
  EXPECT_NE(error.find("Fav.txt"), std::string::npos) << error;
  EXPECT_EQ(error.find(".new"), std::string::npos) << error;  // a file the user never made
  EXPECT_EQ(ReadBytes(file), "old\r\nC:\\old\r\n");

  std::string missing_error;
  EXPECT_FALSE(
      SaveListView(dir.path() / "no-such-folder" / "Fav.txt", list, IconvCodec(), missing_error));
  EXPECT_NE(missing_error.find("找不到"), std::string::npos) << missing_error;
}

TEST(ListFile, UnreadableFileEmptiesTheListAndSaysWhy) {
  TempDir dir;
  const auto file = dir.path() / "HotKey.txt";
  std::filesystem::create_directory(file);
  ReportList list(2);
  list.AddRow({"Ctrl+N", "记事本"});
  std::string error;
  EXPECT_FALSE(LoadListView(file, list, IconvCodec(), error));
  EXPECT_TRUE(list.rows.empty());
  EXPECT_NE(error.find("HotKey.txt"), std::string::npos) << error;
}

}  // namespace
}  // namespace tavik
