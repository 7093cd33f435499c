#include "app/hotkey_form.h"

#include <gtest/gtest.h>

#include "app/autorun.h"
#include "base/list_file.h"
#include "fake_desktop.h"
#include "fake_ports.h"

namespace tavik {
namespace {

using testing::FakeAtoms;
using testing::FakeDialogs;
using testing::FakeRegistrar;
using testing::FakeRegistry;
using testing::FakeWindow;
using testing::IconvCodec;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using Lines = std::vector<std::string>;

// A program folder with the form and every port faked.
class FormTest : public ::testing::Test {
 protected:
  // The folder name holds a space and Chinese characters, so quoting and the UTF-8 conversion of
  // paths are exercised throughout. The program file itself is not created, just its folder.
  std::string Exe() const { return PathToUtf8(dir.path() / "Tavik 工具" / "TavikHotkey.exe"); }
  std::filesystem::path Data() const { return dir.path() / "Tavik 工具" / "data"; }
  // The data folder is deliberately left out: the form has to create it, and tests that need files
  // there beforehand create it themselves.
  void SetUp() override { std::filesystem::create_directories(dir.path() / "Tavik 工具"); }

  // Files and fake state that should affect the start must be in place before this call. The
  // returned reference is the fixture's own form, so calling it twice would start the same object
  // again.
  TTavikHotKeyForm& Start(std::vector<std::string> args = {}) {
    form.FormCreate(Exe(), args);
    return form;
  }
  // Looks straight into the fake registry, not through the form. A null result means that the
  // value is absent.
  const std::string* RunValue(RegistryRoot root) const {
    return registry.Value(root, kRunKey, kAutorunValueName);
  }

  TempDir dir;
  // Members are initialised in the order of declaration, so this must stay above the references
  // bound to its parts and above the form.
  testing::FakePorts fake;
  IconvCodec& codec = fake.codec;
  FakeAtoms& atoms = fake.atoms;
  FakeRegistry& registry = fake.registry;
  FakeDialogs& dialogs = fake.dialogs;
  FakeRegistrar& hotkeys = fake.hotkeys;
  FakeWindow& window = fake.window;
  testing::FakeTray& tray = fake.tray;
  testing::FakeClock& clock = fake.clock;
  testing::FakeDesktop& desktop = fake.desktop;
  // Declared last, so it is built after the fakes it works on and destroyed before them.
  TTavikHotKeyForm form{fake.ports()};
};

TEST_F(FormTest, FirstStartInAnEmptyFolderThenAnOrderlyEnd) {
  Start();
  EXPECT_TRUE(std::filesystem::is_directory(Data()));
  EXPECT_EQ(form.HotKeyFile(), PathToUtf8(Data() / "HotKey.txt"));

  const Lines keys = {"Ctrl+F1", "Ctrl+F2", "Ctrl+F3", "Ctrl+F4", "Ctrl+N", "Ctrl+F5"};
  // ASSERT and not EXPECT: the loop below indexes the rows by position and would run past the end
  // of a shorter list.
  ASSERT_EQ(form.ListView1.rows.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(form.ListView1.rows[i].cells[0], keys[i]);
    EXPECT_TRUE(form.ListView1.rows[i].checked);
  }
  EXPECT_EQ(form.ListView1.rows[4].cells[1], "记事本");
  EXPECT_TRUE(form.ListView2.rows.empty());
  EXPECT_TRUE(form.ListView3.rows.empty());

  // Every entry is registered, under the identifier of its own atom.
  ASSERT_EQ(hotkeys.registered.size(), 6u);
  // An atom for a string lies at 0xC000 or above, while an application's hotkey identifier must
  // lie below that, so the identifier is the atom minus 0xC000. An atom of 0xC005 would give
  // identifier 5.
  const int id = form.hotkeys.table.HotKeyId(4);
  EXPECT_EQ(id + 0xC000, atoms.Find("MyHotkey4"));
  EXPECT_EQ(hotkeys.registered.at(id), (FakeRegistrar::Combination{kModControl, 'N'}));
  EXPECT_EQ(hotkeys.registered.at(form.hotkeys.table.HotKeyId(0)),
            (FakeRegistrar::Combination{kModControl, 0x70}));

  EXPECT_NE(form.InstanceAtom(), 0);
  EXPECT_TRUE(form.FirstCopy());
  EXPECT_FALSE(form.StartMinimised());
  ASSERT_NE(RunValue(RegistryRoot::kCurrentUser), nullptr);
  // The path is quoted because it contains a space; unquoted, the command line would split there.
  // The argument /load is a non-empty first argument, which makes the autorun start a minimised
  // one.
  EXPECT_EQ(*RunValue(RegistryRoot::kCurrentUser), "\"" + Exe() + "\" /load");
  EXPECT_EQ(RunValue(RegistryRoot::kLocalMachine), nullptr);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_FALSE(std::filesystem::exists(Data() / "HotKey.txt"));  // nothing has changed yet

  form.FormShow();
  EXPECT_TRUE(window.close_disabled);
  EXPECT_EQ(clock.shown, 1);

  form.FormDestroy();
  EXPECT_TRUE(window.timers_stopped);
  // The missing list files are written at the end; the settings, never changed, are not.
  ReportList saved(2);
  std::string error;
  ASSERT_TRUE(LoadListView(Data() / "HotKey.txt", saved, codec, error)) << error;
  const std::vector<Lines> built_in = {
      {"Ctrl+F1", "隐藏所有窗口"},     {"Ctrl+F2", "隐藏活动窗口"}, {"Ctrl+F3", "隐藏指定标题窗口"},
      {"Ctrl+F4", "隐藏指定类型窗口"}, {"Ctrl+N", "记事本"},        {"Ctrl+F5", "本程序快捷键"}};
  ASSERT_EQ(saved.rows.size(), built_in.size());
  for (std::size_t i = 0; i < built_in.size(); ++i) EXPECT_EQ(saved.rows[i].cells, built_in[i]);
  // Nine bytes are the seven of "Ctrl+F1" plus CR and LF, which shows that a cell takes a line of
  // its own.
  EXPECT_EQ(ReadBytes(Data() / "HotKey.txt").substr(0, 9), "Ctrl+F1\r\n");  // GBK, CR LF
  EXPECT_EQ(ReadBytes(Data() / "Fav.txt"), "");
  EXPECT_EQ(ReadBytes(Data() / "Alarm.txt"), "");
  EXPECT_TRUE(std::filesystem::exists(Data() / "Alarm.txt"));
  EXPECT_FALSE(std::filesystem::exists(Data() / "Settings.ini"));
  EXPECT_TRUE(hotkeys.registered.empty());
  EXPECT_EQ(atoms.Count(), 0u);  // no MyHotkey atom and no instance marker left
  // Counts releases of atoms that were not held, so a double release shows up even when the final
  // count is zero.
  EXPECT_EQ(atoms.bad_releases, 0);
  EXPECT_EQ(tray.deleted, 1);
  EXPECT_TRUE(dialogs.errors.empty());

  // A second end (the session ended, then the window is destroyed) changes nothing.
  std::filesystem::remove(Data() / "Fav.txt");
  form.FormDestroy();
  EXPECT_FALSE(std::filesystem::exists(Data() / "Fav.txt"));
  EXPECT_EQ(atoms.bad_releases, 0);
}

TEST_F(FormTest, ListsComeFromTheirFilesAndAnEmptyHotkeyFileMeansNoEntries) {
  std::filesystem::create_directories(Data());
  // An empty file is not the same as a missing one: a missing file brings the six built-in
  // entries, an empty one means that the user has none.
  WriteBytes(Data() / "HotKey.txt", "");
  // Two lines make one row here: the name, then the path.
  WriteBytes(Data() / "Fav.txt", "home\r\nC:\\\r\n");
  Start();
  EXPECT_TRUE(form.ListView1.rows.empty());
  EXPECT_EQ(hotkeys.register_calls, 0);
  ASSERT_EQ(form.ListView2.rows.size(), 1u);
  EXPECT_EQ(form.ListView2.rows[0].cells, (Lines{"home", "C:\\"}));
  form.FormDestroy();
  EXPECT_EQ(ReadBytes(Data() / "HotKey.txt"), "");
  EXPECT_EQ(ReadBytes(Data() / "Fav.txt"), "home\r\nC:\\\r\n");
}

TEST_F(FormTest, LoadedEntriesAreCheckedAndRegistered) {
  std::filesystem::create_directories(Data());
  // Four lines give two rows: "Shift+Ctrl+Alt+Z" opening C:\a.txt, and "F5", whose target is the
  // text "no modifier".
  WriteBytes(Data() / "HotKey.txt", "Shift+Ctrl+Alt+Z\r\nC:\\a.txt\r\nF5\r\nno modifier\r\n");
  Start();
  ASSERT_EQ(form.ListView1.rows.size(), 2u);
  EXPECT_TRUE(form.ListView1.rows[0].checked);
  ASSERT_EQ(hotkeys.registered.size(), 1u);
  EXPECT_EQ(hotkeys.registered.begin()->second,
            (FakeRegistrar::Combination{kModControl | kModShift | kModAlt, 'Z'}));
  // A text without a modifier registers nothing, and says so.
  EXPECT_FALSE(form.ListView1.rows[1].checked);
  EXPECT_EQ(dialogs.messages, Lines{"以下热键缺少控制键[CTRL,ALT,SHIFT]：F5"});
}

// Another program holds Ctrl+F1 and Ctrl+F3 at the start: their entries show unticked, one box
// names both, and the settings keep them ticked so that the next start tries again.
TEST_F(FormTest, HotkeysHeldByAnotherProgramShowUntickedAndOneBoxNamesThem) {
  // 0x70 and 0x72 are the key codes of F1 and F3. They must be taken before Start(), since the
  // entries are registered during FormCreate.
  hotkeys.taken_elsewhere = {{kModControl, 0x70}, {kModControl, 0x72}};
  Start();
  std::vector<bool> ticks;
  for (const ListRow& row : form.ListView1.rows) ticks.push_back(row.checked);
  EXPECT_EQ(ticks, (std::vector<bool>{false, true, false, true, true, true}));
  EXPECT_EQ(dialogs.messages, Lines{"以下热键已被其他程序占用，本程序未能注册：Ctrl+F1、Ctrl+F3\n"
                                    "那个程序释放它们之后，勾选相应的项即可注册。"});
  form.hotkeys.ListView1Change(1, false);  // the user unticks Ctrl+F2 and something is saved
  form.SaveTimer();
  const std::string settings = ReadBytes(Data() / "Settings.ini");
  // Directly after the equals sign comes Ctrl+F2, the one entry the user unticked. Rows 0 and 2
  // are unticked too, but by refusal, and storing them would stop the next start from trying
  // again.
  EXPECT_NE(settings.find("Unticked=Ctrl+F2\t"), std::string::npos) << settings;
  EXPECT_EQ(settings.find("Ctrl+F1"), std::string::npos) << settings;
  form.FormDestroy();

  // Next time the other program has let go of Ctrl+F1.
  hotkeys.taken_elsewhere = {{kModControl, 0x72}};
  dialogs.messages.clear();
  // The claim stands for something that ends with the process. Both forms live in one test
  // process, so it is cleared by hand to let the second form count as a new first copy.
  fake.session.claimed = false;
  TTavikHotKeyForm again{fake.ports()};
  again.FormCreate(Exe(), {});
  // Three different outcomes: row 0 was refused before and now succeeds, row 1 stays off because
  // the user's choice was saved, and row 2 is refused again, which accounts for the single
  // message.
  EXPECT_TRUE(again.ListView1.rows[0].checked);
  EXPECT_FALSE(again.ListView1.rows[1].checked);
  EXPECT_FALSE(again.ListView1.rows[2].checked);
  EXPECT_EQ(dialogs.messages.size(), 1u);
  again.FormDestroy();
}

// At logon nobody is there to answer a box: the icon's balloon says it, the same text.
TEST_F(FormTest, AStartIntoTheNotificationAreaNamesTheTakenHotkeysInABalloon) {
  hotkeys.taken_elsewhere = {{kModControl, 0x70}};
  Start({"/load"});
  EXPECT_TRUE(dialogs.messages.empty());
  form.presentation.Start(form.StartMinimised(), true);
  EXPECT_EQ(tray.balloons, Lines{"以下热键已被其他程序占用，本程序未能注册：Ctrl+F1\n"
                                 "那个程序释放它们之后，勾选相应的项即可注册。"});
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(form.ListView1.rows[0].checked);
  form.FormDestroy();

  // Refused by the shell all along, it is a box after all.
  tray.balloons.clear();
  tray.refuse = true;
  fake.session.claimed = false;
  TTavikHotKeyForm again{fake.ports()};
  again.FormCreate(Exe(), {}, true);  // a shortcut that runs the program minimised
  ASSERT_TRUE(again.StartMinimised());
  again.presentation.Start(true, true);
  for (int i = 0; i < Presentation::kTrayAddRetries; ++i) again.presentation.TrayTimer();
  EXPECT_TRUE(tray.balloons.empty());
  EXPECT_EQ(dialogs.messages.size(), 1u);
  again.FormDestroy();
}

TEST_F(FormTest, SecondCopySaysItIsRunningAndLeavesTheMarkerAlone) {
  fake.session.claimed = true;  // a first copy runs
  // Stands for the reference held by the running copy. The second copy must neither add to it nor
  // release it, so the count has to be 1 at the end.
  const std::uint16_t first = atoms.Add(kInstanceAtomName);
  hotkeys.taken_elsewhere.insert({kModControl, 'N'});  // the first copy holds its keys
  Start();
  EXPECT_EQ(dialogs.messages, (Lines{"程序已经运行",
                                     "以下热键已被其他程序占用，本程序未能注册：Ctrl+N\n"
                                     "那个程序释放它们之后，勾选相应的项即可注册。"}));
  EXPECT_FALSE(form.FirstCopy());
  // Zero means that this copy owns no marker, so its FormDestroy has none to release.
  EXPECT_EQ(form.InstanceAtom(), 0);
  EXPECT_EQ(hotkeys.registered.size(), 5u);  // the start goes on in full
  form.FormDestroy();
  EXPECT_EQ(atoms.Find(kInstanceAtomName), first);
  EXPECT_EQ(atoms.References(kInstanceAtomName), 1);
}

TEST_F(FormTest, AMarkerLeftByAKilledCopyIsNoCopyRunning) {
  // The killed copy's claim ended with its process; its atom stayed, with two references.
  atoms.Add(kInstanceAtomName);
  // The session claim, left unset here, decides whether a copy runs; the atom alone does not.
  atoms.Add(kInstanceAtomName);
  Start();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(form.FirstCopy());
  // The two stale references are gone and the form's own is the one left. Had they stayed, the
  // release in FormDestroy would leave the atom behind.
  EXPECT_EQ(atoms.References(kInstanceAtomName), 1);
  EXPECT_EQ(form.InstanceAtom(), atoms.Find(kInstanceAtomName));
  form.FormDestroy();
  EXPECT_EQ(atoms.Find(kInstanceAtomName), 0);
  EXPECT_EQ(atoms.bad_releases, 0);
}

// The first argument alone decides, and its text does not matter: "x" minimises, while an empty
// first argument followed by /load does not.
TEST_F(FormTest, NonEmptyFirstArgumentStartsMinimised) {
  const struct {
    std::vector<std::string> args;
    bool minimised;
  } cases[] = {
      {{}, false}, {{""}, false}, {{"", "/load"}, false}, {{"/load"}, true}, {{"x", ""}, true}};
  for (const auto& c : cases) {
    // The copies share the fakes and FormDestroy is not called between cases, so messages and
    // registrations pile up; the test looks at StartMinimised alone.
    TTavikHotKeyForm copy(fake.ports());
    copy.FormCreate(Exe(), c.args);
    EXPECT_EQ(copy.StartMinimised(), c.minimised) << ::testing::PrintToString(c.args);
  }
}

TEST_F(FormTest, AutorunFollowsTheBoxUnderTheCurrentUserOnly) {
  // An earlier version's value below the per-machine key goes at the first start.
  std::string ignored;
  registry.SetString(RegistryRoot::kLocalMachine, kRunKey, kAutorunValueName, "old", ignored);
  Start();
  EXPECT_EQ(RunValue(RegistryRoot::kLocalMachine), nullptr);
  ASSERT_NE(RunValue(RegistryRoot::kCurrentUser), nullptr);
  EXPECT_EQ(*RunValue(RegistryRoot::kCurrentUser), AutorunCommand(Exe()));

  // The box acts at once, and the next start keeps what it says.
  form.options.AutoRunCheckBox = false;
  form.AutoRunCheckBoxClick();
  EXPECT_EQ(RunValue(RegistryRoot::kCurrentUser), nullptr);
  form.FormDestroy();
  {
    TTavikHotKeyForm again(fake.ports());
    fake.session.claimed = false;
    again.FormCreate(Exe(), {});
    EXPECT_FALSE(again.options.AutoRunCheckBox);
    EXPECT_EQ(RunValue(RegistryRoot::kCurrentUser), nullptr);
    again.options.AutoRunCheckBox = true;
    again.AutoRunCheckBoxClick();
    EXPECT_EQ(*RunValue(RegistryRoot::kCurrentUser), AutorunCommand(Exe()));
    again.FormDestroy();
  }

  // Without the right to the per-machine key nothing is said.
  registry.refused.insert(RegistryRoot::kLocalMachine);
  TTavikHotKeyForm third(fake.ports());
  fake.session.claimed = false;
  third.FormCreate(Exe(), {});
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_NE(RunValue(RegistryRoot::kCurrentUser), nullptr);
  // Nor when the current user's key can't be opened.
  registry.refused.insert(RegistryRoot::kCurrentUser);
  third.AutoRunCheckBoxClick();
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(FormTest, ValueThatCannotBeWrittenIsReported) {
  // Makes the write of the autorun value fail, which must lead to one error box and leave no value
  // behind.
  registry.value_fails = true;
  Start();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_TRUE(registry.values.empty());
}

TEST_F(FormTest, UnreadableListIsReportedKeptOnDiskAndTheStartGoesOn) {
  std::filesystem::create_directories(Data() / "Fav.txt");  // exists, but can't be read
  // Five lines, the last two of them empty, form a single alarm row.
  WriteBytes(Data() / "Alarm.txt", "2024/1/2\r\nweekly\r\n1\r\n\r\n\r\n");
  Start();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_NE(dialogs.errors[0].find("Fav.txt"), std::string::npos);
  EXPECT_EQ(form.ListView3.rows.size(), 1u);  // the list after it still loads
  EXPECT_EQ(hotkeys.registered.size(), 6u);
  EXPECT_NE(form.InstanceAtom(), 0);
  EXPECT_NE(RunValue(RegistryRoot::kCurrentUser), nullptr);

  form.FormDestroy();
  EXPECT_EQ(dialogs.errors.size(), 1u);  // no attempt to write over it, nothing to keep
  EXPECT_TRUE(std::filesystem::is_directory(Data() / "Fav.txt"));
  EXPECT_TRUE(std::filesystem::exists(Data() / "HotKey.txt"));
  EXPECT_TRUE(std::filesystem::exists(Data() / "Alarm.txt"));
}

TEST_F(FormTest, WhatTheUserAddedToAnUnreadableListGoesToANewFileAndIsReportedOnce) {
  std::filesystem::create_directories(Data() / "Fav.txt");  // exists, but can't be read
  // The first name for a recovery file is already in use, so the form has to move on to the next
  // one, Fav.recovered-2.txt.
  WriteBytes(Data() / "Fav.recovered.txt", "from an earlier run\r\nC:\\old\r\n");
  Start();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  // The path is passed first and the name second, while the row stores the name first, as the
  // check of the kept rows shows.
  form.favourites.SpeedButton1Click("C:\\照片", "照片");
  form.SaveTimer();
  ASSERT_EQ(dialogs.errors.size(), 2u);
  const std::string& report = dialogs.errors[1];
  EXPECT_NE(report.find("Fav.txt"), std::string::npos) << report;
  EXPECT_NE(report.find("Fav.recovered-2.txt"), std::string::npos) << report;
  // A further change goes into the same recovery file as before, without another report: the error
  // count stays at 2 and both rows end up together.
  form.favourites.SpeedButton1Click("D:\\", "D");
  form.SaveTimer();
  form.FormDestroy();
  EXPECT_EQ(dialogs.errors.size(), 2u);
  EXPECT_TRUE(std::filesystem::is_directory(Data() / "Fav.txt"));
  EXPECT_EQ(ReadBytes(Data() / "Fav.recovered.txt"), "from an earlier run\r\nC:\\old\r\n");
  ReportList kept(2);
  std::string error;
  ASSERT_TRUE(LoadListView(Data() / "Fav.recovered-2.txt", kept, codec, error));
  ASSERT_EQ(kept.rows.size(), 2u);
  EXPECT_EQ(kept.rows[0].cells, (Lines{"照片", "C:\\照片"}));
  EXPECT_EQ(kept.rows[1].cells, (Lines{"D", "D:\\"}));
}

TEST_F(FormTest, FailedSaveAtTheEndIsReportedOnlyForAChangeAndTheRestStillHappens) {
  // The built-in hotkeys are no change of the user's: a file for them that can't be made at the
  // end says nothing.
  Start();
  std::filesystem::create_directories(Data() / "HotKey.txt.new");
  form.favourites.SpeedButton1Click("C:\\a", "a");
  std::filesystem::create_directories(Data() / "Fav.txt.new");
  form.FormDestroy();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_NE(dialogs.errors[0].find("Fav.txt"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Data() / "HotKey.txt"));
  EXPECT_FALSE(std::filesystem::exists(Data() / "Fav.txt"));
  EXPECT_TRUE(std::filesystem::exists(Data() / "Alarm.txt"));
  EXPECT_EQ(atoms.Count(), 0u);
  EXPECT_EQ(tray.deleted, 1);
}

TEST_F(FormTest, EntriesBeyondTheTableStayInTheListButAreNotRegistered) {
  std::filesystem::create_directories(Data());
  // Just ten combinations are spread over 300 rows, so row 10 repeats the Ctrl+Alt+0 of row 0. The
  // targets differ, which keeps the rows distinct.
  std::string text;
  for (int i = 0; i < 300; ++i)
    text += "Ctrl+Alt+" + std::to_string(i % 10) + "\r\nC:\\" + std::to_string(i) + "\r\n";
  WriteBytes(Data() / "HotKey.txt", text);
  Start();
  EXPECT_EQ(form.ListView1.rows.size(), 300u);
  // The table has 256 slots, numbered 0 to 255. An index beyond them yields identifier 0, and no
  // atom MyHotkey256 is made.
  EXPECT_EQ(form.hotkeys.table.HotKeyId(299), 0);
  EXPECT_EQ(atoms.Find("MyHotkey256"), 0);
  EXPECT_NE(atoms.Find("MyHotkey255"), 0);
  form.FormDestroy();
  // The file comes back byte for byte, so rows beyond the table are not lost on saving.
  EXPECT_EQ(ReadBytes(Data() / "HotKey.txt"), text);
  EXPECT_EQ(atoms.Count(), 0u);
  EXPECT_EQ(atoms.bad_releases, 0);
}

TEST_F(FormTest, HelpOpensTheFileBesideTheProgramOrSaysItIsMissing) {
  Start();
  testing::FakeShell& shell = fake.shell;
  const std::filesystem::path help = dir.path() / "Tavik 工具" / "Help.chm";

  form.BitBtn2Click();
  EXPECT_TRUE(shell.opened.empty());
  EXPECT_EQ(dialogs.messages, Lines{"未找到帮助文件，请到方页查找"});

  // A folder of that name is no help file: the shell would open the folder instead.
  std::filesystem::create_directory(help);
  form.BitBtn2Click();
  EXPECT_TRUE(shell.opened.empty());
  EXPECT_EQ(dialogs.messages.size(), 2u);

  std::filesystem::remove(help);
  WriteBytes(help, "ITSF");
  form.BitBtn2Click();
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0].first, PathToUtf8(help));
  EXPECT_EQ(shell.opened[0].second, "");
  // Still the two messages from the failed attempts: opening the file successfully adds none.
  EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(FormTest, LinkLabelsOpenTheAddressANewMailAndTheDataFolder) {
  Start();
  form.HomepageLabelClick("https://tavik.example.com");
  form.EmailLabelClick("tavik@example.com");
  form.DataFolderLabelClick();
  using Opened = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(fake.shell.opened,
            (Opened{{"https://tavik.example.com", ""},
                    {"mailto:tavik@example.com", ""},
                    {PathToUtf8(Data()), ""}}));
}

}  // namespace
}  // namespace tavik
