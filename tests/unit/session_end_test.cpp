// The end of a Windows session: every hidden window is on screen and everything written before
// the program answers Windows' question, nothing opens a box until the session has ended or the
// end is called off, and what failed meanwhile is said at the next start, once.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/hotkey_form.h"
#include "app/session_end.h"
#include "fake_ports.h"
#include "hotkeys/hotkey_table.h"

namespace tavik {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

class SessionEndTest : public ::testing::Test {
 protected:
  std::filesystem::path Data() const { return dir.path() / "data"; }
  // A copy of the program, started; the one before it has ended.
  TTavikHotKeyForm& Run(const std::vector<std::string>& args = {}) {
    fake.session.claimed = false;
    form = std::make_unique<TTavikHotKeyForm>(fake.ports());
    form->FormCreate(PathToUtf8(dir.path() / "TavikHotkey.exe"), args);
    return *form;
  }
  std::optional<std::string> Kept() {
    return fake.registry.GetString(RegistryRoot::kCurrentUser, kKeptBoxesKey, kKeptBoxesValue);
  }

  TempDir dir;
  testing::FakePorts fake;
  std::unique_ptr<TTavikHotKeyForm> form;
};

TEST_F(SessionEndTest, TheHiddenWindowsAreShownAndTheChangesWrittenBeforeTheAnswer) {
  TTavikHotKeyForm& f = Run();
  const WindowHandle editor = fake.desktop.Open("Notepad", "C:\\未保存.txt - 记事本");
  f.dispatch.RunTarget("隐藏指定标题窗口");
  ASSERT_FALSE(fake.desktop.IsVisible(editor));
  f.favourites.SpeedButton1Click("C:\\a", "a");  // waits for the save timer
  std::vector<std::string> written;
  fake.files.before_write = [&](const std::string& path) {
    written.push_back(path);
    EXPECT_TRUE(fake.desktop.IsVisible(editor)) << path;
  };

  EXPECT_TRUE(f.QueryEndSession());
  EXPECT_NE(std::find(written.begin(), written.end(), PathToUtf8(Data() / "Fav.txt")),
            written.end());
  EXPECT_EQ(ReadBytes(Data() / "Fav.txt"), "a\r\nC:\\a\r\n");
  EXPECT_FALSE(std::filesystem::exists(Data() / kHiddenJournalName));
  EXPECT_TRUE(fake.dialogs.messages.empty() && fake.dialogs.errors.empty());

  // Until the end, or its calling off, a hotkey hides nothing and the tick fires nothing.
  fake.desktop.Activate(editor);
  f.HotKeyPressed(kModControl, 0x71);  // Ctrl+F2: hide the active window
  EXPECT_TRUE(fake.desktop.IsVisible(editor));
  const std::size_t ticks = fake.window.ticks.size();
  f.Timer2Timer();
  EXPECT_EQ(fake.window.ticks.size(), ticks);

  f.EndSession(false);  // another program said no: on as before
  EXPECT_GT(fake.window.ticks.size(), ticks);
  f.HotKeyPressed(kModControl, 0x71);
  EXPECT_FALSE(fake.desktop.IsVisible(editor));
}

// The data folder can't be written at the end: no box holds up the logoff; the next start says
// what failed, once.
TEST_F(SessionEndTest, AFailureIsKeptQuietlyAndToldAtTheNextStartOnce) {
  TTavikHotKeyForm& f = Run();
  const WindowHandle editor = fake.desktop.Open("Notepad", "D:\\b.txt - 记事本");
  f.dispatch.RunTarget("隐藏指定标题窗口");
  f.favourites.SpeedButton1Click("C:\\a", "a");
  std::filesystem::create_directory(Data() / "Fav.txt.new");  // the write can't be made

  // Windows may end the session without asking first.
  f.EndSession(true);
  EXPECT_TRUE(fake.desktop.IsVisible(editor));
  EXPECT_TRUE(fake.dialogs.errors.empty() && fake.dialogs.messages.empty());
  EXPECT_TRUE(fake.hotkeys.registered.empty());  // the orderly end ran
  ASSERT_TRUE(Kept());
  const std::string kept = *Kept();
  EXPECT_NE(kept.find("Fav.txt"), std::string::npos);

  std::filesystem::remove(Data() / "Fav.txt.new");
  Run();
  EXPECT_EQ(fake.dialogs.errors,
            std::vector<std::string>{std::string(kKeptBoxesHeading) + "\n\n" + kept});
  EXPECT_FALSE(Kept());
  form->FormDestroy();
  Run();
  EXPECT_EQ(fake.dialogs.errors.size(), 1u);
}

// At logon the shell may take the icon only late; a session end before it comes keeps the
// balloon's text like a box, and none comes while the session ends.
TEST_F(SessionEndTest, ABalloonStillWaitingForTheIconIsKept) {
  for (const bool asked_first : {true, false}) {
    SCOPED_TRACE(asked_first);
    fake.hotkeys.taken_elsewhere = {{kModControl, 0x70}};  // Ctrl+F1
    fake.tray.refuse = true;
    TTavikHotKeyForm& f = Run({"/load"});
    f.presentation.Start(f.StartMinimised(), true);
    ASSERT_TRUE(f.presentation.TrayRetryPending());
    if (asked_first) {
      ASSERT_TRUE(f.QueryEndSession());
      fake.tray.refuse = false;
      f.presentation.TrayTimer();  // the icon comes while the session ends
      EXPECT_TRUE(fake.tray.present);
    }
    f.EndSession(true);
    EXPECT_TRUE(fake.tray.balloons.empty());
    EXPECT_TRUE(fake.dialogs.messages.empty() && fake.dialogs.errors.empty());
    ASSERT_TRUE(Kept());
    EXPECT_NE(Kept()->find("Ctrl+F1"), std::string::npos);

    fake.hotkeys.taken_elsewhere.clear();
    Run();
    ASSERT_EQ(fake.dialogs.errors.size(), 1u);
    EXPECT_NE(fake.dialogs.errors[0].find("Ctrl+F1"), std::string::npos);
    EXPECT_FALSE(Kept());
    form->FormDestroy();
    fake.dialogs.errors.clear();
  }
}

// What the other writers of the data folder and an import would say or ask waits too: the
// write guard still keeps both versions, the folder's changes are read only if the end is
// called off, and a question is answered No without being asked.
TEST_F(SessionEndTest, TheOtherWritersBoxesTheirReloadAndTheImportsQuestionWait) {
  TTavikHotKeyForm& f = Run();
  f.favourites.SpeedButton1Click("C:\\a", "a");
  const std::string backup = PathToUtf8(dir.path() / "备份.txt");
  f.ExportSettings(backup);
  fake.dialogs.messages.clear();
  // This run and another writer both change the favourites before the session ends.
  f.favourites.SpeedButton1Click("C:\\b", "b");
  WriteBytes(Data() / "Fav.txt", "c\r\nC:\\c\r\n");

  ASSERT_TRUE(f.QueryEndSession());
  EXPECT_EQ(ReadBytes(Data() / "Fav.txt"), "c\r\nC:\\c\r\n");
  bool kept_beside = false;
  for (const auto& entry : std::filesystem::directory_iterator(Data())) {
    kept_beside = kept_beside || PathToUtf8(entry.path().filename()).starts_with("Fav.冲突-");
  }
  EXPECT_TRUE(kept_beside);
  ASSERT_TRUE(Kept());
  EXPECT_NE(Kept()->find(PathToUtf8(Data() / "Fav.txt")), std::string::npos);

  WriteBytes(Data() / "Fav.txt", "d\r\nD:\\d\r\n");
  f.DataFolderChanged();
  EXPECT_EQ(f.ListView2.rows.at(0).cells[0], "c");
  fake.dialogs.answer = true;
  EXPECT_FALSE(f.ImportSettings(backup));
  EXPECT_NE(Kept()->find("是否导入？" + std::string(kKeptQuestionAnswer)), std::string::npos);
  EXPECT_EQ(f.ListView2.rows.at(0).cells[0], "c");
  EXPECT_TRUE(fake.dialogs.messages.empty() && fake.dialogs.errors.empty() &&
              fake.dialogs.questions.empty());

  // Called off: the change that came meanwhile is read now, and the question is asked. A
  // session end that begins while it is open replaces nothing, answered Yes or not.
  f.EndSession(false);
  EXPECT_EQ(f.ListView2.rows.at(0).cells[0], "d");
  fake.dialogs.on_box = [&] { f.QueryEndSession(); };
  EXPECT_FALSE(f.ImportSettings(backup));
  EXPECT_EQ(fake.dialogs.questions.size(), 1u);
  EXPECT_EQ(f.ListView2.rows.at(0).cells[0], "d");
  EXPECT_NE(Kept()->find("没有导入“" + backup + "”"), std::string::npos);
  fake.dialogs.on_box = nullptr;
  f.EndSession(false);
  EXPECT_TRUE(f.ImportSettings(backup));
  EXPECT_EQ(f.ListView2.rows.at(0).cells, (std::vector<std::string>{"a", "C:\\a"}));
}

}  // namespace
}  // namespace tavik
