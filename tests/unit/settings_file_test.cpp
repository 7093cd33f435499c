// Settings.ini as people really treat it: opened in Notepad and saved in whichever encoding it
// offers, with keys and sections of other versions in it, and changed by two writers at once.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/settings_lines.h"
#include "base/list_file.h"
#include "base/utf8.h"
#include "fakes.h"

namespace tavik {
namespace {

using Lines = std::vector<std::string>;

std::string Utf16(std::string_view utf8, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  const auto unit = [&](char32_t u) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = *NextUtf8(utf8, i);
    if (c < 0x10000) {
      unit(c);
    } else {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return bytes;
}

// The lines of a text the program wrote.
Lines LinesOf(const std::string& text) {
  return SplitListLines(std::string_view(text).substr(text.starts_with("\xEF\xBB\xBF") ? 3 : 0));
}

TEST(SettingsFile, IsReadInEveryEncodingNotepadSavesIt) {
  testing::IconvCodec codec;
  const std::string text =
      "[Options]\r\nAutoRun=0\r\n[Titles]\r\nEntry=草稿 - 记事本\r\nEntry=报表 😀\r\n";
  std::string gbk;
  ASSERT_TRUE(codec.ToGbk("[Options]\r\nAutoRun=0\r\n[Titles]\r\nEntry=草稿 - 记事本\r\n", gbk));
  const struct {
    const char* what;
    std::string bytes;
    Lines titles;
  } cases[] = {
      {"ANSI (GBK)", gbk, {"草稿 - 记事本"}},
      {"UTF-8", text, {"草稿 - 记事本", "报表 😀"}},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + text, {"草稿 - 记事本", "报表 😀"}},
      {"Unicode", Utf16(text, false), {"草稿 - 记事本", "报表 😀"}},
      {"Unicode big endian", Utf16(text, true), {"草稿 - 记事本", "报表 😀"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto lines = SettingsFileLines(c.bytes, codec);
    ASSERT_TRUE(lines);
    Settings read;
    read.titles = {"explorer"};
    ParseSettingsLines(*lines, read);
    EXPECT_FALSE(read.options.AutoRunCheckBox);
    EXPECT_TRUE(read.options.ClockCheckBox);
    EXPECT_EQ(read.titles, c.titles);
    EXPECT_TRUE(read.kept.empty());
  }
  // No text at all: a NUL byte, bytes that are neither GBK nor UTF-8, cut UTF-16.
  for (const std::string& bytes :
       {std::string("[Options]\r\nClock=0\r\n\0", 21), std::string("[Options]\r\n\xFF\xFF\r\n"),
        Utf16(text, false).substr(0, 9)}) {
    EXPECT_FALSE(SettingsFileLines(bytes, codec));
  }
}

TEST(SettingsFile, WhatTheProgramDoesNotKnowIsWrittenBackAsItWas) {
  const std::string file =
      "; 我的备注\r\n"
      "[Options]\r\n"
      "Clock=0\r\n"
      "AppHide=yes\r\n"  // a value it can't read
      "Future=1\r\n"     // a key of a later version
      "Clock=1\r\n"      // given again: this one counts
      "[Toolbar]\r\n"    // a section of a later version
      "Left=10\r\n"
      "\r\n"
      "Top=20\r\n"
      "[Titles]\r\n"
      "Entry=报表\r\n"
      "这一行不是设置\r\n"
      "[Snoozes]\r\n";  // an empty section: to whatever reads it, maybe an empty list
  Settings read;
  ASSERT_TRUE(ParseSettings(file, read));
  EXPECT_TRUE(read.options.ClockCheckBox);
  EXPECT_TRUE(read.options.AppHideCheckBox);
  EXPECT_EQ(read.titles, Lines{"报表"});

  const std::string written = FormatSettings(read);
  // Each kept line in its section, before the program's own lines, which so win when read.
  EXPECT_NE(written.find("设置\r\n; 我的备注\r\n[Options]\r\nClock=0\r\nAppHide=yes\r\nFuture=1\r\n"
                         "AutoRun=1\r\n"),
            std::string::npos)
      << written;
  EXPECT_NE(written.find("[Titles]\r\n这一行不是设置\r\nEntry=报表\r\n"), std::string::npos);
  EXPECT_TRUE(written.ends_with("[Toolbar]\r\nLeft=10\r\nTop=20\r\n[Snoozes]\r\n")) << written;
  // Read and written again, nothing moves.
  Settings again;
  ASSERT_TRUE(ParseSettings(written, again));
  EXPECT_EQ(again, read);
  EXPECT_EQ(FormatSettings(again), written);
}

TEST(SettingsFile, TwoCopiesChangedApartAreMergedKeyByKey) {
  Settings base;
  base.titles = {"explorer"};
  base.classes = {"IEFrame"};
  const auto merge = [&](const Settings& ours, const Settings& theirs, Settings& merged) {
    const MergedLines lines =
        MergeSettingsLines(LinesOf(FormatSettings(base)), LinesOf(FormatSettings(ours)),
                           LinesOf(FormatSettings(theirs)));
    merged = Settings{};
    ParseSettingsLines(lines.lines, merged);
    return lines.conflict;
  };

  // Each side changed its own settings: both changes stay, an emptied list too.
  Settings ours = base;
  ours.options.ClockCheckBox = false;
  ours.titles.push_back("报表");
  ours.kept = {{"Toolbar", {"Left=10"}}};
  Settings theirs = base;
  theirs.options.TrayHideCheckBox = true;
  theirs.classes.clear();
  theirs.unticked = {{"Ctrl+N", "记事本"}};
  Settings merged;
  EXPECT_FALSE(merge(ours, theirs, merged));
  Settings expected = ours;
  expected.options.TrayHideCheckBox = true;
  expected.classes.clear();
  expected.unticked = theirs.unticked;
  EXPECT_EQ(merged, expected);

  // The same change on both sides is none to quarrel about.
  EXPECT_FALSE(merge(ours, ours, merged));
  EXPECT_EQ(merged, ours);

  // Both changed one list, each its own way: the file's version wins, and it is said.
  theirs = base;
  theirs.titles.push_back("草稿");
  EXPECT_TRUE(merge(ours, theirs, merged));
  EXPECT_EQ(merged.titles, theirs.titles);
  EXPECT_FALSE(merged.options.ClockCheckBox);
}

}  // namespace
}  // namespace tavik
