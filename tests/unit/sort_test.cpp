#include "ui/sort.h"

#include <gtest/gtest.h>

#include "fakes.h"
#include "hotkeys/dispatch.h"
#include "hotkeys/hotkey_list.h"
#include "hotkeys/hotkey_text.h"

namespace tavik {
namespace {

using testing::IconvCodec;
using Cells = std::vector<std::vector<std::string>>;

int Sign(int value) {
  return (value > 0) - (value < 0);
}

Cells CellsOf(const ReportList& list) {
  Cells cells;
  for (const ListRow& row : list.rows) cells.push_back(row.cells);
  return cells;
}

TEST(CompareSortText, LettersCaseBlindEverythingElseByGbkBytes) {
  const struct {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"a", "A", 0},
      {"z", "Z", 0},
      {"z", "[", -1},  // z counts as Z (0x5A), below the bracket (0x5B)
      {"notepad.EXE", "NotePad.exe", 0},
      {"b", "A", 1},
      {"A", "b", -1},
      {"10", "2", -1},  // digits as text
      {"_", "a", 1},    // a counts as A (0x41), below the underscore (0x5F)
      {"", "", 0},
      {"", "a", -1},
      {"abc", "ABCD", -1},  // a prefix first
      {"ABCD", "abc", 1},
      {"文", "中", -1},  // GBK CE C4 before D6 D0; their UTF-8 bytes are the other way
      {"中文", "中", 1},
      {"繟", "繿", -1},  // GBK C0 41 and C0 61: a second byte is never a letter
      {"Ａ", "ａ", -1},  // full-width A3 C1 and A3 E1: by bytes, not case-blind
      {"ａ", "b", 1},
      {"x😀", "X😀", 0},  // no GBK form: the character's own bytes, letters still blind
      {"中😀", "中a", 1},
  };
  const IconvCodec codec;
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(CompareSortText(c.a, c.b, codec)), c.sign) << c.a << " | " << c.b;
    EXPECT_EQ(Sign(CompareSortText(c.b, c.a, codec)), -c.sign) << c.b << " | " << c.a;
  }
}

TEST(SortColumn, TwoColumnsRowsMoveWhole) {
  const IconvCodec codec;
  ReportList list(2);
  list.AddRow({"记事本", "C:\\Windows\\notepad.exe"});
  list.AddRow({"b", "http://b.example/"});
  list.AddRow({"A", "D:\\照片"});
  list.AddRow({"B", "http://a.example/"});  // equal to "b" by its caption: stays behind it

  SortColumn(list, 0, codec);
  EXPECT_EQ(CellsOf(list), (Cells{{"A", "D:\\照片"},
                                  {"b", "http://b.example/"},
                                  {"B", "http://a.example/"},
                                  {"记事本", "C:\\Windows\\notepad.exe"}}));
  SortColumn(list, 1, codec);
  EXPECT_EQ(CellsOf(list), (Cells{{"记事本", "C:\\Windows\\notepad.exe"},
                                  {"A", "D:\\照片"},
                                  {"B", "http://a.example/"},
                                  {"b", "http://b.example/"}}));
  SortColumn(list, 2, codec);  // no such column
  EXPECT_EQ(list.rows[0].cells[0], "记事本");
}

// Enough rows of equal keys that a sort which is not stable would shuffle them: each row is
// numbered, the a and A rows (odd numbers) come first, in their order, then the b and B rows.
TEST(SortColumn, RowsOfEqualKeysKeepTheirOrderInALongList) {
  const IconvCodec codec;
  ReportList list(2);
  const char* captions[] = {"b", "A", "B", "a"};
  for (int i = 0; i < 64; ++i) list.AddRow({captions[i % 4], std::to_string(i)});
  SortColumn(list, 0, codec);
  std::vector<std::string> expected, numbers;
  for (int i = 1; i < 64; i += 2) expected.push_back(std::to_string(i));
  for (int i = 0; i < 64; i += 2) expected.push_back(std::to_string(i));
  for (const ListRow& row : list.rows) numbers.push_back(row.cells[1]);
  EXPECT_EQ(numbers, expected);
}

TEST(SortColumn, FiveColumnsAsText) {
  const IconvCodec codec;
  ReportList list(5);
  list.AddRow({"2024/1/9 8:00:00", "每天一次", "2", "喝水", ""});
  list.AddRow({"2024/1/10 7:00:00", "当次有效", "10", "开会", "C:\\meet.exe"});
  list.AddRow({"2024/1/2 9:30:00", "每周一次", "1", "", "notepad"});

  SortColumn(list, 2, codec);  // repeat counts: 1, 10, 2
  EXPECT_EQ(CellsOf(list), (Cells{{"2024/1/2 9:30:00", "每周一次", "1", "", "notepad"},
                                  {"2024/1/10 7:00:00", "当次有效", "10", "开会", "C:\\meet.exe"},
                                  {"2024/1/9 8:00:00", "每天一次", "2", "喝水", ""}}));
  SortColumn(list, 0, codec);  // times as text: "2024/1/1..." before "2024/1/2..."
  EXPECT_EQ(list.rows[0].cells[3], "开会");
  EXPECT_EQ(list.rows[1].cells[3], "");
  EXPECT_EQ(list.rows[2].cells[3], "喝水");
  SortColumn(list, 1,
             codec);  // 当 B5 B1, 每 C3 BF: 当次有效 first, 每天 before 每周 (CC EC, D6 DC)
  EXPECT_EQ(list.rows[0].cells[1], "当次有效");
  EXPECT_EQ(list.rows[1].cells[1], "每天一次");
  EXPECT_EQ(list.rows[2].cells[1], "每周一次");
}

class NoHiding : public HideActions {
 public:
  void HideWindows(int) override {}
  void RestoreWindows() override {}
  bool Holds(int) const override { return false; }
};

// Registrations belong to entries: after a sort each entry still fires its own target.
TEST(SortColumn, HotkeyEntriesKeepTheirRegistrations) {
  const IconvCodec codec;
  ReportList list(2);
  testing::FakeAtoms atoms;
  testing::FakeRegistrar registrar;
  testing::FakeDialogs dialogs;
  testing::FakeShell shell;
  testing::FakeFolders folders;
  testing::FakeWindow window;
  NoHiding hiding;
  HotkeyList hotkeys(list, atoms, registrar, dialogs);
  HotkeyDispatch dispatch(list, shell, folders, window, hiding);

  for (const auto& [keys, target] :
       std::vector<std::pair<std::string, std::string>>{{"Ctrl+F1", "D:\\c.txt"},
                                                        {"Alt+Z", "D:\\a.txt"},
                                                        {"Ctrl+N", "D:\\d.txt"},
                                                        {"Shift+Ctrl+B", "D:\\b.txt"}}) {
    hotkeys.AddBtnClick(keys, target);
  }
  ASSERT_TRUE(dialogs.messages.empty());
  hotkeys.ListView1Change(2, false);  // a box switched off moves with its entry
  std::map<std::string, int> id_of;   // by hotkey text
  for (std::size_t i = 0; i < list.rows.size(); ++i) {
    id_of[list.rows[i].cells[0]] = hotkeys.table.HotKeyId(i);
  }

  SortColumn(list, 1, codec);
  ASSERT_EQ(CellsOf(list), (Cells{{"Alt+Z", "D:\\a.txt"},
                                  {"Shift+Ctrl+B", "D:\\b.txt"},
                                  {"Ctrl+F1", "D:\\c.txt"},
                                  {"Ctrl+N", "D:\\d.txt"}}));
  EXPECT_FALSE(list.rows[3].checked);
  for (std::size_t i = 0; i < list.rows.size(); ++i) {
    const std::string& keys = list.rows[i].cells[0];
    EXPECT_EQ(hotkeys.table.HotKeyId(i), id_of[keys]) << keys;
    const unsigned flags = ModifierFlags(ModifierMask(keys));
    const unsigned key = KeyCodeOfText(keys);
    if (!list.rows[i].checked) {
      EXPECT_FALSE(registrar.Holder(flags, key)) << keys;
      continue;
    }
    // The message names the identifier that holds the combination: the entry's own.
    EXPECT_EQ(registrar.Holder(flags, key), id_of[keys]) << keys;
    shell.opened.clear();
    dispatch.WMHotKey(flags, key);
    EXPECT_EQ(shell.opened,
              (std::vector<std::pair<std::string, std::string>>{{list.rows[i].cells[1], ""}}))
        << keys;
  }

  // Switching on and deleting by the new positions acts on the entries now there.
  hotkeys.ListView1Change(3, true);
  EXPECT_EQ(registrar.Holder(kModControl, 'N'), id_of["Ctrl+N"]);
  hotkeys.DelBtnClick(0);
  EXPECT_FALSE(registrar.Holder(kModAlt, 'Z'));
  EXPECT_EQ(registrar.Holder(kModControl, 0x70), id_of["Ctrl+F1"]);
  hotkeys.table.ReleaseAll();
  EXPECT_TRUE(registrar.registered.empty());
  EXPECT_EQ(atoms.Count(), 0u);
  EXPECT_EQ(atoms.bad_releases, 0);
  EXPECT_EQ(registrar.stray_unregisters, 0);
}

}  // namespace
}  // namespace tavik
