// The end of a Windows session: every hidden window is on screen and everything written before
// the program answers Windows' question, nothing opens a box until the session has ended or the
// end is called off, and what failed meanwhile is said at the next start, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/hotkey_form.h"
#include "app/session_end.h"
#include "fake_ports.h"
#include "hotkeys/hotkey_table.h"

namespace tavik {
namespace {

using testing::ReadBytes;
using testing::TempDir;

// The files of the program, with a look at each write before it happens.
class WatchedFiles final : public FileSystem {
 public:
  std::optional<FileError> Read(const std::string& path, std::string& bytes) override {
    return files.Read(path, bytes);
  }
  std::optional<FileError> Replace(const std::string& path, std::string_view bytes) override {
    if (before_write) before_write(path);
    return files.Replace(path, bytes);
  }
  bool Exists(const std::string& path) override { return files.Exists(path); }
  bool IsFile(const std::string& path) override { return files.IsFile(path); }
  void CreateFolder(const std::string& path) override { files.CreateFolder(path); }
  void Remove(const std::string& path) override { files.Remove(path); }

  StdFileSystem files;
  std::function<void(const std::string&)> before_write;
};

class SessionEndTest : public ::testing::Test {
 protected:
  std::filesystem::path Data() const { return dir.path() / "data"; }
  Ports WithFiles() {
    const Ports p = fake.ports();
    return Ports{p.codec, files,     p.atoms,       p.registry, p.dialogs,      p.hotkeys,
                 p.shell, p.folders, p.information, p.window,   p.presentation, p.tray,
                 p.clock, p.desktop, p.time,        p.locale,   p.session};
  }
  // A copy of the program, started; the one before it has ended.
  TTavikHotKeyForm& Run() {
    fake.session.claimed = false;
    form = std::make_unique<TTavikHotKeyForm>(WithFiles());
    form->FormCreate(PathToUtf8(dir.path() / "TavikHotkey.exe"), {});
    return *form;
  }
  std::optional<std::string> Kept() {
    return fake.registry.GetString(RegistryRoot::kCurrentUser, kKeptBoxesKey, kKeptBoxesValue);
  }

  TempDir dir;
  testing::FakePorts fake;
  WatchedFiles files;
  std::unique_ptr<TTavikHotKeyForm> form;
};

TEST_F(SessionEndTest, TheHiddenWindowsAreShownAndTheChangesWrittenBeforeTheAnswer) {
  TTavikHotKeyForm& f = Run();
  const WindowHandle editor = fake.desktop.Open("Notepad", "C:\\未保存.txt - 记事本");
  f.dispatch.RunTarget("隐藏指定标题窗口");
  ASSERT_FALSE(fake.desktop.IsVisible(editor));
  f.favourites.SpeedButton1Click("C:\\a", "a");  // waits for the save timer
  std::vector<std::string> written;
  files.before_write = [&](const std::string& path) {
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

}  // namespace
}  // namespace tavik
