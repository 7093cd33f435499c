#include "base/list_file.h"

#include <gtest/gtest.h>

#include "../shared/codec_cases.h"
#include "base/std_files.h"
#include "fakes.h"

namespace tavik {
namespace {

using testing::IconvCodec;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using Lines = std::vector<std::string>;

TEST(SplitListLines, LineEndsAndBlanks) {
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
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitListLines(c.text), c.lines) << "text: " << c.text;
  }
}

TEST(IconvCodec, RefusesAndDecodesAsTheProgramsCodecDoes) {
  IconvCodec codec;
  testing::ExpectTheCodecCases(codec);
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

TEST(ListFile, AShortLastRowIsKeptWithItsMissingCellsEmpty) {
  TempDir dir;
  const auto file = dir.path() / "Alarm.txt";
  const std::string seven =
      "2024/1/2 8:00:00\n\xC3\xBF\xCC\xEC\xD2\xBB\xB4\xCE\n1\nmsg\n\nextra1\nextra2";
  WriteBytes(file, seven);
  ReportList list(5);
  std::string error;
  ASSERT_TRUE(LoadListView(file, list, IconvCodec(), error));
  ASSERT_EQ(list.rows.size(), 2u);
  EXPECT_EQ(list.rows[0].cells, (Lines{"2024/1/2 8:00:00", "每天一次", "1", "msg", ""}));
  EXPECT_EQ(list.rows[1].cells, (Lines{"extra1", "extra2", "", "", ""}));

  WriteBytes(file, "only an alias\r\n");
  ReportList favourites(2);
  ASSERT_TRUE(LoadListView(file, favourites, IconvCodec(), error));
  ASSERT_EQ(favourites.rows.size(), 1u);
  EXPECT_EQ(favourites.rows[0].cells, (Lines{"only an alias", ""}));

  // A short group of empty lines holds nothing: a blank line at the end of a file is no row.
  WriteBytes(file, "home\r\nC:\\\r\n\r\n");
  ASSERT_TRUE(LoadListView(file, favourites, IconvCodec(), error));
  EXPECT_EQ(favourites.rows.size(), 1u);
}

// Any text file Windows' own tools write is read; bytes that are no text are refused, so that
// the file is never written over with what the program made of them.
TEST(ListFile, WhatTheBytesOfAFileReadAs) {
  const std::optional<Lines> refused;
  const struct {
    const char* what;
    std::string bytes;
    std::optional<Lines> lines;
    bool unicode;
  } cases[] = {
      {"GBK", "\xB1\xE3\xC7\xA9\r\n\xD5\xD5\xC6\xAC\r\n", Lines{"便签", "照片"}, false},
      {"GBK whose bytes are UTF-8 too", "\xCD\xBC\xC6\xAC\r\nD:\\\xCD\xBC\xC6\xAC\r\n",
       Lines{"图片", "D:\\图片"}, false},
      {"UTF-8 from Notepad", "图片\r\nD:\\图片\r\n", Lines{"图片", "D:\\图片"}, true},
      {"UTF-8 with its mark", "\xEF\xBB\xBF图片\r\nJosé\r\n", Lines{"图片", "José"}, true},
      {"UTF-8 of Latin letters", "José\r\nC:\\Straße\r\n", Lines{"José", "C:\\Straße"}, true},
      {"UTF-16 LE, as Notepad's \"Unicode\"",
       std::string("\xFF\xFE\xFE\x56\x47\x72\r\0\n\0" "a\0\x3D\xD8\x00\xDE\r\0\n\0", 20),
       Lines{"图片", "a😀"}, true},
      {"UTF-16 BE, as \"Unicode big endian\"", std::string("\xFE\xFF\x56\xFE\x72\x47\0\n\0" "b", 10),
       Lines{"图片", "b"}, true},
      {"ASCII", "Ctrl+F1\nC:\\a.txt", Lines{"Ctrl+F1", "C:\\a.txt"}, false},
      {"a NUL byte", std::string("Ctrl+F1\r\n\0\r\n", 11), refused, false},
      {"neither UTF-8 nor GBK", "Ctrl+F1\r\n\xFF\xFE\xFF\r\n", refused, false},
      {"a GBK lead byte at the end", "Ctrl+F1\r\n\xD5", refused, false},
      {"UTF-8 mark, then no UTF-8", "\xEF\xBB\xBF\xD5\xD5\r\n", refused, false},
      {"UTF-8 mark and a NUL", std::string("\xEF\xBB\xBF" "a\r\n\0\r\n", 9), refused, false},
      {"UTF-16 cut short", std::string("\xFF\xFE" "a\0b", 5), refused, false},
      {"UTF-16 with a lone surrogate", std::string("\xFF\xFE\x3D\xD8\x0A\x00", 6), refused, false},
      {"UTF-16 with a NUL", std::string("\xFF\xFE" "a\0\0\0", 6), refused, false},
  };
  const IconvCodec codec;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<ListFileText> text = DecodeListFile(c.bytes, codec);
    ASSERT_EQ(text.has_value(), c.lines.has_value());
    if (!text) continue;
    EXPECT_EQ(text->lines, *c.lines);
    EXPECT_EQ(text->unicode, c.unicode);
  }
}

// Bytes without a mark that are well-formed UTF-8 may still be GBK: "图片" in GBK is CD BC C6 AC,
// which reads as "ͼƬ" in UTF-8. Real texts, their UTF-8 bytes and (where GBK holds them) their
// GBK bytes, each read back as the text it is.
TEST(ListFile, LikelierReadingOfBytesThatAreBothUtf8AndGbk) {
  const IconvCodec codec;
  for (const char* text :
       {"图片", "C:\\图片\\a.jpg", "我的文档", "提醒", "歌", "D:\\音乐\\周杰伦", "桌面 便签", "José",
        "Château", "Straße", "naïve café", "25°C", "µTorrent", "Привет мир", "Ελλάδα", "×2",
        "茅", "陆路"}) {  // GBK C3 A9 reads as "é", C2 BD C2 B7 as "½·"
    SCOPED_TRACE(text);
    const std::string line = std::string(text) + "\r\n";
    std::optional<ListFileText> read = DecodeListFile(line, codec);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->lines, Lines{text}) << "its UTF-8";
    std::string gbk;
    if (!codec.ToGbk(line, gbk)) continue;
    read = DecodeListFile(gbk, codec);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->lines, Lines{text}) << "its GBK";
  }
}

TEST(ListFile, AUnicodeFileIsWrittenBackAsUtf8WithItsMark) {
  TempDir dir;
  const auto file = dir.path() / "Fav.txt";
  WriteBytes(file, std::string("\xFF\xFE\xFE\x56\x47\x72\r\0\n\0" "a\0", 12));
  StdFileSystem files;
  const IconvCodec codec;
  ReportList list(2);
  const LoadedList loaded = LoadListView(files, PathToUtf8(file), list, codec);
  ASSERT_EQ(loaded.found, ListFound::kLoaded);
  ASSERT_TRUE(loaded.unicode);
  std::string error;
  ASSERT_TRUE(SaveListView(files, PathToUtf8(file), list, codec, loaded.unicode, error));
  EXPECT_EQ(ReadBytes(file), "\xEF\xBB\xBF图片\r\na\r\n");
}

// A text that GBK lacks, and a text whose GBK bytes the reading would take for UTF-8 ("未洗" is
// CE B4 CF B4, "δϴ" in UTF-8: a file of nothing else would read back as other characters), are
// written as UTF-8 with the byte-order mark; "图片", whose GBK bytes read as "ͼƬ", stays GBK.
TEST(ListFile, TextsGbkCannotCarryAreWrittenAsUtf8WithTheMark) {
  TempDir dir;
  const auto file = dir.path() / "Fav.txt";
  const struct {
    std::vector<std::string> cells;
    std::string bytes;
  } cases[] = {
      {{"笑脸 😀", "C:\\照片\\a.jpg"}, "\xEF\xBB\xBF笑脸 😀\r\nC:\\照片\\a.jpg\r\n"},
      {{"未洗", "D:\\"}, "\xEF\xBB\xBF未洗\r\nD:\\\r\n"},
      {{"图片", "D:\\图片"}, "\xCD\xBC\xC6\xAC\r\nD:\\\xCD\xBC\xC6\xAC\r\n"},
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

TEST(ListFile, MissingFileKeepsTheListAndAnUnreadableOneEmptiesItAndSaysWhy) {
  TempDir dir;
  const auto file = dir.path() / "HotKey.txt";
  StdFileSystem files;
  ReportList list(2);
  list.AddRow({"Ctrl+N", "记事本"});
  LoadedList loaded = LoadListView(files, PathToUtf8(file), list, IconvCodec());
  EXPECT_EQ(loaded.found, ListFound::kMissing);
  EXPECT_EQ(list.rows.size(), 1u);

  std::filesystem::create_directory(file);
  loaded = LoadListView(files, PathToUtf8(file), list, IconvCodec());
  EXPECT_EQ(loaded.found, ListFound::kUnreadable);
  EXPECT_TRUE(list.rows.empty());
  EXPECT_NE(loaded.error.find("HotKey.txt"), std::string::npos) << loaded.error;

  std::filesystem::remove(file);
  WriteBytes(file, std::string("Ctrl+N\r\n\0", 9));
  list.AddRow({"Ctrl+N", "记事本"});
  loaded = LoadListView(files, PathToUtf8(file), list, IconvCodec());
  EXPECT_EQ(loaded.found, ListFound::kUnreadable);
  EXPECT_TRUE(list.rows.empty());
  EXPECT_NE(loaded.error.find("HotKey.txt"), std::string::npos) << loaded.error;
}

}  // namespace
}  // namespace tavik
