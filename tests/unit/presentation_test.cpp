#include "ui/presentation.h"

#include <gtest/gtest.h>

#include <functional>

#include "fake_ui.h"
#include "fakes.h"
#include "hotkeys/dispatch.h"

namespace tavik {
namespace {

using State = Presentation::State;
using Calls = std::vector<std::string>;

// Each test gets fresh fakes and a presentation still in kStarting, so a test has to call Start,
// directly or through a helper, before a request can have an effect.
class PresentationTest : public ::testing::Test {
 protected:
  // The screen agrees with the state: the three presentations of the program.
  void ExpectState(State expected) {
    EXPECT_EQ(presentation.state(), expected);
    switch (expected) {
      case State::kShown:
        EXPECT_TRUE(window.OnScreen());
        EXPECT_TRUE(window.button);
        EXPECT_FALSE(tray.present);
        break;
      case State::kInTray:
        // In the notification area the window counts as minimised, which is a different check from
        // the fully hidden case. There it only has to be off the screen, since a hide may have
        // minimised it or hidden it outright.
        EXPECT_TRUE(window.minimised);
        EXPECT_FALSE(window.button);
        EXPECT_TRUE(tray.present);
        break;
      case State::kFullyHidden:
        EXPECT_FALSE(window.OnScreen());
        EXPECT_FALSE(window.button);
        EXPECT_FALSE(tray.present);
        break;
      // Before the start nothing is promised about the screen, so no check applies.
      case State::kStarting:
        break;
    }
  }
  // Only the window's call list is cleared. Counts such as tray.attempts, clock.shown and
  // show.form_shows keep what the start added, so a test that starts here already has one icon
  // attempt on the count.
  void StartInTray() {
    presentation.Start(true, true);
    window.calls.clear();
  }
  void StartShown() {
    presentation.Start(false, true);
    window.calls.clear();
  }

  testing::FakePresentationWindow window;
  testing::FakeNotificationIcon tray;
  testing::FakeClock clock;
  testing::FakeShowHandler show;
  // Declared last because it is built from the four fakes above, and members are initialised in
  // the order of their declaration. Moving it up would hand it fakes that are not constructed yet.
  Presentation presentation{window, tray, clock, show};
};

TEST_F(PresentationTest, NormalStartShowsTheWindowCentredAndRunsItsShowHandler) {
  presentation.Start(false, true);
  ExpectState(State::kShown);
  EXPECT_EQ(window.calls, (Calls{"centre", "restore"}));
  EXPECT_EQ(show.form_shows, 1);
  EXPECT_EQ(tray.attempts, 0);
  // The second call asks for a start in the notification area, so a start that ran twice would
  // show up as a changed state.
  presentation.Start(true, true);  // once only
  ExpectState(State::kShown);
}

TEST_F(PresentationTest, MinimiseGoesIntoTheNotificationAreaOnce) {
  // Both settings of the clock box run against fresh fakes, so the counts begin at zero in each
  // pass. The desk clock appears on minimising only when the box is set.
  for (const bool clock_box : {true, false}) {
    testing::FakePresentationWindow screen;
    testing::FakeNotificationIcon icon;
    testing::FakeClock desk_clock;
    Presentation p{screen, icon, desk_clock, show};
    p.Start(false, clock_box);
    screen.calls.clear();

    p.ApplicationMinimize(clock_box);
    EXPECT_EQ(p.state(), State::kInTray);
    EXPECT_EQ(screen.calls, (Calls{"minimise", "button off"}));
    EXPECT_TRUE(icon.present);
    EXPECT_EQ(desk_clock.shown, clock_box ? 1 : 0);

    // Minimised already: the handler does not run again.
    p.ApplicationMinimize(clock_box);
    EXPECT_EQ(screen.calls.size(), 2u);
    EXPECT_EQ(icon.attempts, 1);
    EXPECT_EQ(desk_clock.shown, clock_box ? 1 : 0);
  }
}

TEST_F(PresentationTest, LoadStartAppearsFirstAtTheFirstRestore) {
  presentation.Start(true, true);
  ExpectState(State::kInTray);
  // No "centre" or "restore" here: the window has not been on screen yet, so centring and the show
  // handler are left for the first restore.
  EXPECT_EQ(window.calls, (Calls{"minimise", "button off"}));
  EXPECT_FALSE(window.shown_once);
  EXPECT_EQ(show.form_shows, 0);
  EXPECT_EQ(clock.shown, 1);

  window.calls.clear();
  presentation.WmBarIcon(kTrayLeftButtonUp);
  ExpectState(State::kShown);
  // The order matters to this check: the taskbar button returns first, then the window is centred,
  // then restored. After a normal start the button was never taken away, so that list has no
  // "button on".
  EXPECT_EQ(window.calls, (Calls{"button on", "centre", "restore"}));
  EXPECT_EQ(window.page, 0);
  EXPECT_EQ(show.form_shows, 1);

  // Later showings keep the place and run no show handler.
  presentation.ApplicationMinimize(true);
  presentation.WmBarIcon(kTrayLeftButtonUp);
  ExpectState(State::kShown);
  // Still one after two showings: a window that was centred again would lose the place the user
  // moved it to.
  EXPECT_EQ(window.centred, 1);
  EXPECT_EQ(show.form_shows, 1);
}

TEST_F(PresentationTest, TrayEventsByMouseAndKeyboard) {
  const struct {
    unsigned event;
    bool context_menu_events;  // the shell's newer form of the callback (NOTIFYICON_VERSION_4)
    const char* result;        // "menu", "shown" or "" for nothing
  } cases[] = {
      {kTrayLeftButtonUp, true, "shown"},
      {kTrayLeftButtonUp, false, "shown"},
      {kTraySelect, true, "shown"},
      {kTrayKeySelect, true, "shown"},
      {kTrayContextMenu, true, "menu"},
      {kTrayRightButtonDown, false, "menu"},
      {kTrayRightButtonDown, true, ""},  // the context-menu event of its release opens it
      {512, true, ""},
      {513, true, ""},
      {515, true, ""},
      {517, false, ""},
      {518, true, ""},
      {519, true, ""},
      {520, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    testing::FakePresentationWindow screen;
    testing::FakeNotificationIcon icon;
    icon.context_menu_events = c.context_menu_events;
    Presentation p{screen, icon, clock, show};
    p.Start(true, true);
    // Starting in the notification area logs "minimise" and "button off"; without this the menu
    // row could not match a list holding "menu" alone.
    screen.calls.clear();
    p.WmBarIcon(c.event);
    const std::string result = c.result;
    EXPECT_EQ(p.state(), result == "shown" ? State::kShown : State::kInTray);
    // Compares two truths: a menu row needs exactly one call, "menu", and the other rows must not
    // produce that list. Whether the window was shown is covered by the state check above.
    EXPECT_EQ(screen.calls == Calls{"menu"}, result == "menu");
    // A menu that leaves the program in the notification area gives the focus back there.
    EXPECT_EQ(icon.focused, result == "menu" ? 1 : 0);
  }
}

TEST_F(PresentationTest, AMenuChoiceThatShowsTheWindowKeepsTheFocusThere) {
  // This window answers the menu by choosing an item while the menu call is still running, so the
  // state has already changed when WmBarIcon continues.
  struct : testing::FakePresentationWindow {
    void OpenTrayMenu() override { presentation->N1Click(); }  // "显示(&S)"
    Presentation* presentation = nullptr;
  } screen;
  Presentation p{screen, tray, clock, show};
  // Set after construction because each object needs the other: the presentation takes the window,
  // and the window calls back into the presentation.
  screen.presentation = &p;
  p.Start(true, true);
  p.WmBarIcon(kTrayContextMenu);
  EXPECT_EQ(p.state(), State::kShown);
  // Giving the focus back to the icon here would take it from the window that the choice has just
  // shown.
  EXPECT_EQ(tray.focused, 0);
}

// Hide active with the main window in front, then hide all twice: the window, its taskbar button
// and the icon agree with the state all along, and the main window comes back shown.
TEST_F(PresentationTest, TheMainWindowHiddenByAHideComesBackShown) {
  StartShown();
  // The window is hidden outright, with no minimise. That is why its return ends in kShown,
  // whereas a shown window put away by a hide of all windows comes back minimised, in kInTray.
  presentation.MainWindowHidden();
  ExpectState(State::kFullyHidden);
  EXPECT_EQ(window.calls, (Calls{"hide"}));
  presentation.AllWindowsHidden(true);
  ExpectState(State::kFullyHidden);
  EXPECT_EQ(window.calls, (Calls{"hide"})) << "a hidden window is not minimised into view";
  presentation.MainWindowBack();
  // By now the window is shown, so this call must not add an icon; the attempt count below stays
  // at zero.
  presentation.WindowsRestored(true);
  ExpectState(State::kShown);
  EXPECT_EQ(tray.attempts, 0);
  // Its minimise box works as before.
  presentation.ApplicationMinimize(true);
  ExpectState(State::kInTray);

  // Hidden from the notification area or fully hidden already, nothing changes.
  window.calls.clear();
  presentation.MainWindowHidden();
  ExpectState(State::kInTray);
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(PresentationTest, AWindowRestoredFromOutsideIsShownAndLosesItsIcon) {
  StartInTray();
  presentation.WindowRestored();
  EXPECT_EQ(presentation.state(), State::kShown);
  EXPECT_FALSE(tray.present);
  EXPECT_EQ(show.form_shows, 1);  // shown for the first time
  presentation.ApplicationMinimize(true);
  ExpectState(State::kInTray);
  presentation.AllWindowsHidden(true);
  // The report also counts when the program was fully hidden, not only when it was in the
  // notification area. The show handler has run once by then and does not run again.
  presentation.WindowRestored();
  EXPECT_EQ(presentation.state(), State::kShown);
  EXPECT_EQ(show.form_shows, 1);
  window.calls.clear();
  presentation.WindowRestored();  // shown already
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(PresentationTest, EveryWayBackFromTheNotificationAreaRestores) {
  // "本程序快捷键" reaches the presentation through the window port of the dispatch.
  struct Window : MainWindowPort {
    explicit Window(Presentation& p) : presentation(p) {}
    void DisableSystemClose() override {}
    void ShowMainWindow() override { presentation.N1Click(); }
    void StartTickAt(const LocalTime&) override {}
    void StartSaveTimer(int) override {}
    void StopTimers() override {}
    Presentation& presentation;
  } port{presentation};
  struct : HideActions {
    void HideWindows(int) override {}
    void RestoreWindows() override {}
    bool Holds(int) const override { return false; }
  } hiding;
  ReportList hotkeys(2);
  testing::FakeShell shell;
  testing::FakeFolders folders;
  HotkeyDispatch dispatch(hotkeys, shell, folders, port, hiding);

  const std::pair<const char*, std::function<void()>> ways[] = {
      {"left button", [&] { presentation.WmBarIcon(kTrayLeftButtonUp); }},
      {"显示(&S), the clock", [&] { presentation.N1Click(); }},
      {"收藏夹(&F)", [&] { presentation.N4Click(); }},
      {"本程序快捷键", [&] { dispatch.RunTarget("本程序快捷键"); }},
      {"a reminder", [&] { presentation.ReminderFired(); }},
  };
  StartInTray();
  for (const auto& [name, way] : ways) {
    SCOPED_TRACE(name);
    presentation.ApplicationMinimize(true);
    ExpectState(State::kInTray);
    way();
    ExpectState(State::kShown);
  }
  EXPECT_EQ(show.form_shows, 1);
}

TEST_F(PresentationTest, TheMenusFavouritesItemLandsOnTheFavouritesPage) {
  StartInTray();
  presentation.N4Click();
  ExpectState(State::kShown);
  // The page is chosen after the restore. With the window already shown, the same click leaves
  // only "page 1".
  EXPECT_EQ(window.calls, (Calls{"button on", "centre", "restore", "page 1"}));
  EXPECT_EQ(TrayMenuCaptions("生效(&Y)"),
            (std::array<std::string, 4>{"收藏夹(&F)", "显示(&S)", "生效(&Y)", "退出(&E)"}));
}

TEST_F(PresentationTest, ExitEndsTheLoopAndNothingElse) {
  StartInTray();
  presentation.N2Click();
  EXPECT_EQ(window.calls, (Calls{"end"}));
  ExpectState(State::kInTray);  // the icon goes with the shutdown
}

TEST_F(PresentationTest, RestoreWhileShownChangesNothing) {
  StartShown();
  presentation.N1Click();
  presentation.WmBarIcon(kTrayLeftButtonUp);
  EXPECT_TRUE(window.calls.empty());
  presentation.N4Click();
  EXPECT_EQ(window.calls, (Calls{"page 1"}));
  ExpectState(State::kShown);
  EXPECT_EQ(tray.attempts, 0);
}

TEST_F(PresentationTest, ReminderBringsTheWindowToTheFrontOnItsPage) {
  StartInTray();
  presentation.ReminderFired();
  ExpectState(State::kShown);
  EXPECT_EQ(window.calls, (Calls{"button on", "centre", "restore", "front", "page 3"}));
  window.calls.clear();
  // Even a shown window is brought to the front, since it may lie behind others; the button,
  // centring and restore steps drop out.
  presentation.ReminderFired();  // shown already
  EXPECT_EQ(window.calls, (Calls{"front", "page 3"}));
}

TEST_F(PresentationTest, HideAllHidesTheProgramAndItsRestoreBringsBackTheIcon) {
  StartShown();
  presentation.AllWindowsHidden(true);
  ExpectState(State::kFullyHidden);
  // The same two window calls as an ordinary minimise, but without the icon and the desk clock
  // that normally go with it.
  EXPECT_EQ(window.calls, (Calls{"minimise", "button off"}));
  EXPECT_EQ(tray.attempts, 0) << "no icon flashes up";
  EXPECT_EQ(clock.shown, 0) << "the clock stays hidden with the other windows";

  // Fully hidden: no minimise, no icon from a new taskbar.
  presentation.ApplicationMinimize(true);
  presentation.TaskbarCreated();
  ExpectState(State::kFullyHidden);
  EXPECT_EQ(window.calls.size(), 2u);

  presentation.WindowsRestored(true);
  // The hide minimised the window, so undoing it brings back only the icon, and a further click is
  // needed to show the window.
  ExpectState(State::kInTray);  // still minimised
  EXPECT_EQ(window.calls.size(), 2u);
  presentation.WmBarIcon(kTrayLeftButtonUp);
  ExpectState(State::kShown);
}

TEST_F(PresentationTest, HideAllFromTheNotificationAreaAndByHotkeyBack) {
  StartInTray();
  presentation.AllWindowsHidden(true);
  ExpectState(State::kFullyHidden);
  EXPECT_TRUE(window.calls.empty()) << "minimised already";
  presentation.N1Click();  // "本程序快捷键"
  ExpectState(State::kShown);
}

TEST_F(PresentationTest, WithoutAppHideCheckBoxHideAllLeavesThePresentation) {
  StartShown();
  presentation.AllWindowsHidden(false);
  presentation.WindowsRestored(false);
  ExpectState(State::kShown);
  presentation.ApplicationMinimize(false);
  presentation.AllWindowsHidden(false);
  presentation.WindowsRestored(false);
  ExpectState(State::kInTray);
  // The one attempt comes from the minimise; hiding and restoring with the option off add none.
  EXPECT_EQ(tray.attempts, 1);
}

TEST_F(PresentationTest, RestoredWindowsAddNoIconWhileTheProgramIsShown) {
  StartShown();
  presentation.WindowsRestored(true);  // after a hide by title or of the active window
  ExpectState(State::kShown);
  EXPECT_EQ(tray.attempts, 0);
}

TEST_F(PresentationTest, IconRefusedByTheShellIsRetriedForAWhile) {
  tray.shell_ready = false;
  StartInTray();
  EXPECT_FALSE(tray.present);
  EXPECT_TRUE(presentation.TrayRetryPending());
  presentation.TrayTimer();
  presentation.TrayTimer();
  // One attempt by the start and one by each of the two timer ticks. The next tick succeeds as the
  // fourth, and the tick after that must not try again.
  EXPECT_EQ(tray.attempts, 3);
  tray.shell_ready = true;
  presentation.TrayTimer();
  ExpectState(State::kInTray);
  EXPECT_FALSE(presentation.TrayRetryPending());
  presentation.TrayTimer();
  EXPECT_EQ(tray.attempts, 4);
}

TEST_F(PresentationTest, RetriesEndAfterAWhile) {
  tray.shell_ready = false;
  StartInTray();
  // Ten ticks more than the limit, so a retry that did not stop would push the count past one
  // first attempt plus kTrayAddRetries.
  for (int i = 0; i < Presentation::kTrayAddRetries + 10; ++i) presentation.TrayTimer();
  EXPECT_EQ(tray.attempts, 1 + Presentation::kTrayAddRetries);
  EXPECT_FALSE(presentation.TrayRetryPending());
  // A taskbar that appears later announces itself, and the icon comes.
  tray.shell_ready = true;
  presentation.TaskbarCreated();
  ExpectState(State::kInTray);
}

TEST_F(PresentationTest, RestoreEndsTheRetries) {
  tray.shell_ready = false;
  StartInTray();
  presentation.N1Click();
  // The shell would accept the icon now, so a retry left pending would put an icon beside a shown
  // window.
  tray.shell_ready = true;
  for (int i = 0; i < 5; ++i) presentation.TrayTimer();
  ExpectState(State::kShown);
  EXPECT_EQ(tray.attempts, 1);
}

TEST_F(PresentationTest, NewTaskbarGetsTheIconBackOnlyInTheNotificationArea) {
  StartShown();
  presentation.TaskbarCreated();
  EXPECT_EQ(tray.attempts, 0);

  presentation.ApplicationMinimize(true);
  tray.present = false;  // the shell restarted and lost every icon
  presentation.TaskbarCreated();
  ExpectState(State::kInTray);
  // One attempt for the minimise and one for the new taskbar. The earlier announcement, made while
  // the window was shown, added none.
  EXPECT_EQ(tray.attempts, 2);

  tray.present = false;  // and once more, with the new taskbar not ready at once
  tray.shell_ready = false;
  presentation.TaskbarCreated();
  tray.shell_ready = true;
  // A refusal after a new taskbar starts the retries as one at the start does, so a single tick is
  // enough once the shell is ready.
  presentation.TrayTimer();
  ExpectState(State::kInTray);
}

// A start in the notification area says what it could not do in a balloon of the icon, once the
// icon is there; a click on the balloon opens the hotkey page.
TEST_F(PresentationTest, AStartInTheTraySaysItInABalloonAndItsClickOpensTheHotkeyPage) {
  presentation.SayInBalloon("热键被占用");
  EXPECT_TRUE(tray.balloons.empty());  // no icon yet
  StartInTray();
  EXPECT_EQ(tray.balloons, Calls{"热键被占用"});
  // Said once: the icon's next coming says nothing.
  presentation.WmBarIcon(kTrayLeftButtonUp);
  presentation.ApplicationMinimize(true);
  EXPECT_EQ(tray.balloons.size(), 1u);

  window.SelectPage(kReminderPage);
  window.calls.clear();
  presentation.WmBarIcon(kTrayBalloonClick);
  ExpectState(State::kShown);
  EXPECT_EQ(window.calls, (Calls{"button on", "restore", "page 0"}));
}

// What keeps the balloon from being shown makes it a box, over the main window when the user has
// brought it back.
TEST_F(PresentationTest, ABalloonThatCantBeShownIsABox) {
  const struct {
    const char* what;
    bool shell_ready;
    bool balloons_taken;
    std::function<void(Presentation&, testing::FakeNotificationIcon&)> then;
    Calls balloons;
    Calls calls;  // of the window, and the boxes, from the start on
  } cases[] = {
      {"the icon taken at the second retry", false, true,
       [](Presentation& p, testing::FakeNotificationIcon& icon) {
         p.TrayTimer();
         icon.shell_ready = true;
         p.TrayTimer();
       },
       {"x"}, {"minimise", "button off"}},
      {"the icon never taken", false, true,
       [](Presentation& p, testing::FakeNotificationIcon&) {
         for (int i = 0; i < Presentation::kTrayAddRetries; ++i) p.TrayTimer();
       },
       {}, {"minimise", "button off", "box x"}},
      {"the user first, by the clock", false, true,
       [](Presentation& p, testing::FakeNotificationIcon&) { p.N1Click(); },
       {}, {"minimise", "button off", "button on", "centre", "restore", "box x"}},
      {"the balloon refused", true, false, [](Presentation&, testing::FakeNotificationIcon&) {},
       {}, {"minimise", "box x", "button off"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::FakePresentationWindow screen;
    testing::FakeNotificationIcon icon;
    icon.shell_ready = c.shell_ready;
    icon.balloons_taken = c.balloons_taken;
    Presentation p{screen, icon, clock, show};
    p.balloon_undelivered = [&](const std::string& text) { screen.calls.push_back("box " + text); };
    p.SayInBalloon("x");
    p.Start(true, true);
    c.then(p, icon);
    EXPECT_EQ(icon.balloons, c.balloons);
    EXPECT_EQ(screen.calls, c.calls);
  }
}

TEST_F(PresentationTest, NothingMovesBeforeTheStart) {
  // A hotkey or a reminder inside a message box of the start.
  presentation.N1Click();
  presentation.N4Click();
  presentation.ReminderFired();
  presentation.ApplicationMinimize(true);
  presentation.AllWindowsHidden(true);
  presentation.WindowsRestored(true);
  EXPECT_TRUE(window.calls.empty());
  EXPECT_EQ(tray.attempts, 0);
  EXPECT_EQ(presentation.state(), State::kStarting);
  presentation.Start(true, false);
  ExpectState(State::kInTray);
}

}  // namespace
}  // namespace tavik
