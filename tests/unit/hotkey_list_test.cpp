#include "hotkeys/hotkey_list.h"

#include <gtest/gtest.h>

#include "fakes.h"
#include "hotkeys/hotkey_text.h"

namespace tavik {
namespace {

using testing::FakeAtoms;
using testing::FakeDialogs;
using testing::FakeRegistrar;
using Messages = std::vector<std::string>;

// The built-in entries, registered as at start.
class HotkeyListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [keys, target] :
         std::vector<std::pair<std::string, std::string>>{{"Ctrl+F1", "隐藏所有窗口"},
                                                          {"Ctrl+F2", "隐藏活动窗口"},
                                                          {"Ctrl+F3", "隐藏指定标题窗口"},
                                                          {"Ctrl+F4", "隐藏指定类型窗口"},
                                                          {"Ctrl+N", "记事本"},
                                                          {"Ctrl+F5", "本程序快捷键"}}) {
      list.AddRow({keys, target}, true);
    }
    for (std::size_t i = 0; i < list.rows.size(); ++i) hotkeys.table.RegisterEntryHotKey(i);
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const ListRow& row : list.rows) keys.push_back(row.cells[0]);
    return keys;
  }
  // The entry at `index` fires on (flags, key): its own identifier holds the combination.
  bool Holds(std::size_t index, unsigned flags, unsigned key) const {
    return registrar.Holder(flags, key) == hotkeys.table.HotKeyId(index);
  }
  // Nothing is registered twice, nothing is released that was not held.
  void ExpectBalanced() const {
    EXPECT_EQ(registrar.id_reused, 0);
    EXPECT_EQ(registrar.stray_unregisters, 0);
    EXPECT_EQ(atoms.bad_releases, 0);
  }

  ReportList list{2};
  FakeAtoms atoms;
  FakeRegistrar registrar;
  FakeDialogs dialogs;
  HotkeyList hotkeys{list, atoms, registrar, dialogs};
};

TEST_F(HotkeyListTest, AddRefusesWhatItCannotRegisterAndSaysWhy) {
  const struct {
    std::string keys;
    std::string target;
    std::string message;
  } cases[] = {
      {"", "记事本", "未添加文件或未设快捷键"},
      {"Ctrl+F9", "", "未添加文件或未设快捷键"},
      {"Ctrl+Del", "C:\\a.txt", "本程序不支持Ctrl+Del热键"},
      {"Ctrl+PgUp", "C:\\a.txt", "本程序不支持Ctrl+PgUp热键"},
      // Ctrl+F1 belongs to the hide-all entry: Notepad's entry goes back to Ctrl+N.
      {"Ctrl+F1", "记事本", kRegisterFailed},
      {"F9", "C:\\a.txt", kRegisterFailed},  // no modifier
  };
  for (const auto& c : cases) {
    dialogs.messages.clear();
    hotkeys.AddBtnClick(c.keys, c.target);
    EXPECT_EQ(dialogs.messages, Messages{c.message}) << c.keys << " " << c.target;
    EXPECT_EQ(list.rows.size(), 6u);
    EXPECT_EQ(list.rows[4].cells[0], "Ctrl+N");
  }
  EXPECT_TRUE(Holds(4, kModControl, 'N'));
  EXPECT_TRUE(Holds(0, kModControl, 0x70));
  ExpectBalanced();
}

TEST_F(HotkeyListTest, AddAppendsOrChangesTheTargetsEntry) {
  hotkeys.AddBtnClick("Ctrl+F9", "D:\\工具\\a.exe");
  ASSERT_EQ(list.rows.size(), 7u);
  EXPECT_EQ(list.rows[6].cells, (std::vector<std::string>{"Ctrl+F9", "D:\\工具\\a.exe"}));
  EXPECT_TRUE(list.rows[6].checked);
  EXPECT_TRUE(Holds(6, kModControl, 0x78));

  // The same text and target again: nothing happens.
  const int calls = registrar.register_calls;
  hotkeys.AddBtnClick("Ctrl+F9", "D:\\工具\\a.exe");
  EXPECT_EQ(registrar.register_calls, calls);
  EXPECT_EQ(list.rows.size(), 7u);

  // A new key for Notepad: the old combination is withdrawn, the new one fires the entry.
  hotkeys.AddBtnClick("Shift+Ctrl+M", "记事本");
  EXPECT_EQ(list.rows[4].cells[0], "Shift+Ctrl+M");
  EXPECT_TRUE(Holds(4, kModControl | kModShift, 'M'));
  EXPECT_EQ(registrar.Holder(kModControl, 'N'), std::nullopt);
  EXPECT_TRUE(dialogs.messages.empty());
  ExpectBalanced();
}

TEST_F(HotkeyListTest, AddFailsWhenAnotherProgramHoldsTheKeys) {
  registrar.taken_elsewhere.insert({kModControl | kModAlt, 'K'});
  hotkeys.AddBtnClick("Ctrl+Alt+K", "C:\\k.txt");
  EXPECT_EQ(dialogs.messages, Messages{kRegisterFailed});
  EXPECT_EQ(list.rows.size(), 6u);
  EXPECT_EQ(atoms.Count(), 6u);  // the failed entry's slot was given back
  ExpectBalanced();
}

TEST_F(HotkeyListTest, DeleteWithdrawsExactlyTheDeletedEntry) {
  hotkeys.DelBtnClick(std::nullopt);
  EXPECT_EQ(dialogs.messages, Messages{"请先选择一项！"});

  hotkeys.DelBtnClick(1);  // Ctrl+F2
  EXPECT_EQ(list.rows.size(), 5u);
  EXPECT_EQ(registrar.Holder(kModControl, 0x71), std::nullopt);
  EXPECT_EQ(registrar.registered.size(), 5u);
  // The entries below keep their own registrations at their new positions.
  EXPECT_TRUE(Holds(1, kModControl, 0x72));
  EXPECT_TRUE(Holds(3, kModControl, 'N'));

  // Switching the moved Notepad entry off withdraws Notepad, nothing else.
  hotkeys.ListView1Change(3, false);
  EXPECT_EQ(registrar.Holder(kModControl, 'N'), std::nullopt);
  EXPECT_TRUE(Holds(4, kModControl, 0x74));
  EXPECT_EQ(registrar.registered.size(), 4u);

  // A new entry reuses the freed slot; none is left registered after everything is gone.
  hotkeys.AddBtnClick("Ctrl+F11", "C:\\b.txt");
  EXPECT_TRUE(Holds(5, kModControl, 0x7A));
  while (!list.rows.empty()) hotkeys.DelBtnClick(0);
  EXPECT_TRUE(registrar.registered.empty());
  EXPECT_EQ(atoms.Count(), 0u);
  ExpectBalanced();
}

TEST_F(HotkeyListTest, IdentifiersFollowEntriesWhenTheListIsReordered) {
  std::swap(list.rows[0], list.rows[5]);  // as a column sort moves rows
  hotkeys.ListView1Change(0, false);      // now Ctrl+F5
  EXPECT_EQ(registrar.Holder(kModControl, 0x74), std::nullopt);
  EXPECT_TRUE(registrar.Holder(kModControl, 0x70).has_value());
  hotkeys.ListView1Change(0, true);
  EXPECT_TRUE(Holds(0, kModControl, 0x74));
  ExpectBalanced();
}

TEST_F(HotkeyListTest, DisableAllAndEnableAll) {
  EXPECT_STREQ(hotkeys.N3Caption(), "失效(&N)");
  hotkeys.EffectBtnClick();
  EXPECT_STREQ(hotkeys.N3Caption(), "生效(&Y)");
  EXPECT_TRUE(registrar.registered.empty());
  for (const ListRow& row : list.rows) EXPECT_FALSE(row.checked);

  // One entry switched on alone; the caption does not follow single boxes.
  hotkeys.ListView1Change(4, true);
  EXPECT_TRUE(Holds(4, kModControl, 'N'));
  EXPECT_STREQ(hotkeys.N3Caption(), "生效(&Y)");

  hotkeys.N3Click();
  EXPECT_STREQ(hotkeys.N3Caption(), "失效(&N)");
  EXPECT_EQ(registrar.registered.size(), 6u);
  for (const ListRow& row : list.rows) EXPECT_TRUE(row.checked);
  ExpectBalanced();
}

TEST_F(HotkeyListTest, ApplyOnTheHideKeysPageSaysEveryRefusalInOneBox) {
  hotkeys.ApplyBtbClick({"Ctrl+F1", "Ctrl+F2", "Ctrl+F3", "Ctrl+F4"});
  EXPECT_TRUE(dialogs.messages.empty());

  registrar.taken_elsewhere.insert({kModControl | kModAlt, '2'});
  hotkeys.CaptureFieldChange(2, "");
  hotkeys.ApplyBtbClick({"Ctrl+Alt+1", "Ctrl+Alt+2", "", "Ctrl+N"});
  EXPECT_EQ(dialogs.messages, Messages{"以下热键已被其他程序占用，本程序未能注册：Ctrl+Alt+2\n"
                                       "以下热键已由列表中的另一项使用：Ctrl+N\n"
                                       "以下热键缺少控制键[CTRL,ALT,SHIFT]：（空）"});
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Ctrl+Alt+1", "Ctrl+F2", "Ctrl+F3", "Ctrl+F4",
                                              "Ctrl+N", "Ctrl+F5"}));
  EXPECT_TRUE(Holds(1, kModControl, 0x71));  // the other program's refusal left Ctrl+F2 in force
  EXPECT_TRUE(Holds(2, kModControl, 0x72));
  EXPECT_TRUE(Holds(0, kModControl | kModAlt, '1'));
  // The fields show the hotkeys in force again.
  EXPECT_EQ(hotkeys.CaptureFields[1], "Ctrl+F2");
  EXPECT_EQ(hotkeys.CaptureFields[2], "Ctrl+F3");

  // The options page's field alike, in a box of its own.
  dialogs.messages.clear();
  hotkeys.SpeedButton4Click("Ctrl+Alt+2");
  EXPECT_EQ(dialogs.messages, Messages{"以下热键已被其他程序占用，本程序未能注册：Ctrl+Alt+2"});
  EXPECT_EQ(hotkeys.CaptureFields[4], "Ctrl+F5");

  // While all are disabled, a changed hide-all key is registered although its box stays off.
  registrar.taken_elsewhere.clear();
  hotkeys.EffectBtnClick();
  hotkeys.ApplyBtbClick({"Ctrl+Alt+2", "Ctrl+F2", "Ctrl+F3", "Ctrl+Alt+4"});
  EXPECT_TRUE(Holds(0, kModControl | kModAlt, '2'));
  EXPECT_FALSE(list.rows[0].checked);
  ExpectBalanced();
}

TEST_F(HotkeyListTest, ApplyOnTheOptionsPageAndTheCaptureFields) {
  hotkeys.SpeedButton4Click("Shift+Ctrl+M");
  EXPECT_EQ(list.rows[5].cells[0], "Shift+Ctrl+M");
  EXPECT_TRUE(Holds(5, kModControl | kModShift, 'M'));

  list.AddRow({"Ctrl+F12", "本程序快捷键"});  // a second entry for it, as from the file
  int changes = 0;
  hotkeys.fields_changed = [&] { ++changes; };
  hotkeys.FillCaptureFields();
  const auto& fields = hotkeys.CaptureFields;
  EXPECT_EQ(fields[0], "Ctrl+F1");
  EXPECT_EQ(fields[3], "Ctrl+F4");
  EXPECT_EQ(fields[4], "Ctrl+F12");  // the lower one wins
  EXPECT_EQ(changes, 1);

  // A field whose target has no entry keeps what the user set.
  list.rows.erase(list.rows.begin());
  hotkeys.CaptureFieldChange(0, "Ctrl+Alt+H");
  hotkeys.FillCaptureFields();
  EXPECT_EQ(fields[0], "Ctrl+Alt+H");
  EXPECT_EQ(changes, 3);
  hotkeys.CaptureFieldChange(0, "Ctrl+Alt+H");  // no change
  hotkeys.CaptureFieldChange(7, "Ctrl+Alt+J");  // no such field
  EXPECT_EQ(changes, 3);
}

// Another program holds a combination: the entry shows unticked and is known as refused, one box
// names it, and a tick once the other program lets go registers it.
TEST_F(HotkeyListTest, ATickThatCantBeRegisteredShowsUntickedAndSaysWhy) {
  hotkeys.ListView1Change(4, false);
  registrar.taken_elsewhere.insert({kModControl, 'N'});
  hotkeys.ListView1Change(4, true);
  EXPECT_FALSE(list.rows[4].checked);
  EXPECT_TRUE(list.rows[4].refused);
  EXPECT_EQ(dialogs.messages, Messages{"以下热键已被其他程序占用，本程序未能注册：Ctrl+N\n"
                                       "那个程序释放它们之后，勾选相应的项即可注册。"});

  registrar.taken_elsewhere.clear();
  dialogs.messages.clear();
  hotkeys.ListView1Change(4, true);
  EXPECT_TRUE(list.rows[4].checked);
  EXPECT_FALSE(list.rows[4].refused);
  EXPECT_TRUE(Holds(4, kModControl, 'N'));
  EXPECT_TRUE(dialogs.messages.empty());

  // Two entries of one combination: the second can't be ticked.
  list.AddRow({"Ctrl+N", "C:\\a.txt"});
  hotkeys.ListView1Change(6, true);
  EXPECT_FALSE(list.rows[6].checked);
  EXPECT_EQ(dialogs.messages, Messages{"以下热键已由列表中的另一项使用：Ctrl+N"});
  ExpectBalanced();
}

// An entry refused for a combination another program holds works once it is given a free one:
// through "添加" or "应用" it is registered and shows ticked again (and so is saved ticked).
TEST_F(HotkeyListTest, ARefusedEntryGivenAFreeCombinationIsRegisteredAndTickedAgain) {
  hotkeys.EffectBtnClick();
  registrar.taken_elsewhere = {{kModControl, 0x70}, {kModControl, 'N'}};
  hotkeys.EffectBtnClick();
  ASSERT_TRUE(list.rows[0].refused);
  ASSERT_TRUE(list.rows[4].refused);
  dialogs.messages.clear();

  hotkeys.AddBtnClick("Ctrl+Alt+N", "记事本");
  EXPECT_TRUE(Holds(4, kModControl | kModAlt, 'N'));
  EXPECT_TRUE(list.rows[4].checked);
  EXPECT_FALSE(list.rows[4].refused);

  hotkeys.ApplyBtbClick({"Ctrl+Alt+1", "Ctrl+F2", "Ctrl+F3", "Ctrl+F4"});
  EXPECT_TRUE(Holds(0, kModControl | kModAlt, '1'));
  EXPECT_TRUE(list.rows[0].checked);
  EXPECT_FALSE(list.rows[0].refused);
  EXPECT_TRUE(dialogs.messages.empty());
  ExpectBalanced();
}

TEST_F(HotkeyListTest, EnableAllNamesEveryRefusedEntryInOneBoxInListOrder) {
  hotkeys.EffectBtnClick();
  registrar.taken_elsewhere = {{kModControl, 0x70}, {kModControl, 0x72}};
  list.rows[3].cells[0] = "F4";  // as a hand-edited file may have it
  hotkeys.EffectBtnClick();
  EXPECT_EQ(dialogs.messages,
            Messages{"以下热键已被其他程序占用，本程序未能注册：Ctrl+F1、Ctrl+F3\n"
                     "以下热键缺少控制键[CTRL,ALT,SHIFT]：F4\n"
                     "那个程序释放它们之后，勾选相应的项即可注册。"});
  std::vector<bool> ticks;
  for (const ListRow& row : list.rows) ticks.push_back(row.checked);
  EXPECT_EQ(ticks, (std::vector<bool>{false, true, false, false, true, true}));
  EXPECT_STREQ(hotkeys.N3Caption(), "失效(&N)");
  // Disabling again forgets the refusals: every entry is unticked by the user's wish.
  hotkeys.EffectBtnClick();
  for (const ListRow& row : list.rows) EXPECT_FALSE(row.refused);
  ExpectBalanced();
}

TEST_F(HotkeyListTest, FullListRefusesNewEntries) {
  for (int i = 0; list.rows.size() < HotkeyTable::kCapacity; ++i) {
    list.AddRow({"Ctrl+Alt+Shift+" + std::to_string(i % 10), "C:\\" + std::to_string(i)});
  }
  hotkeys.AddBtnClick("Ctrl+F9", "C:\\new.txt");
  EXPECT_EQ(dialogs.messages, Messages{kListFull});
  EXPECT_EQ(list.rows.size(), HotkeyTable::kCapacity);

  // Changing an existing entry still works.
  dialogs.messages.clear();
  hotkeys.AddBtnClick("Ctrl+F9", "记事本");
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(Holds(4, kModControl, 0x78));
}

}  // namespace
}  // namespace tavik
