// How the program presents itself: shown (main window and taskbar button), in the notification
// area (only the tray icon), or fully hidden after the hide-all action (nothing at all, only
// the hotkeys stay live), and every way between them.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "ports/clock.h"
#include "ports/presentation.h"
#include "ports/tray.h"
#include "base/page_index.h"

namespace tavik {

inline constexpr char kTrayTip[] = "Tavik快键";

// The tray icon's tip: kTrayTip, and while windows are held hidden, how many
// ("Tavik快键 — 已隐藏 3 个窗口").
std::string TrayTipText(std::size_t hidden_windows);
// The tray icon's callback message and the events it carries: mouse messages, and in the
// shell's newer form also these three.
inline constexpr unsigned kTrayCallbackMessage = 1224;  // WM_USER + 200
inline constexpr unsigned kTrayLeftButtonUp = 514;      // WM_LBUTTONUP
inline constexpr unsigned kTrayRightButtonDown = 516;   // WM_RBUTTONDOWN
inline constexpr unsigned kTrayContextMenu = 0x007B;    // WM_CONTEXTMENU: right click, menu key
inline constexpr unsigned kTraySelect = 0x0400;         // NIN_SELECT: after a left click
inline constexpr unsigned kTrayKeySelect = 0x0401;      // NIN_KEYSELECT: Enter or Space on it
inline constexpr unsigned kTrayBalloonClick = 0x0405;   // NIN_BALLOONUSERCLICK: on its balloon

inline constexpr char kFavouritesItemCaption[] = "收藏夹(&F)";
inline constexpr char kShowItemCaption[] = "显示(&S)";
inline constexpr char kExitItemCaption[] = "退出(&E)";

// The tray menu's captions in their order N4, N1, N3, N2; `n3_caption` is the disable/enable
// item's caption of the moment.
std::array<std::string, 4> TrayMenuCaptions(const char* n3_caption);

class Presentation {
 public:
  enum class State {
    kStarting,     // before the message loop: neither shown nor in the notification area yet
    kShown,        // main window on screen, taskbar button, no tray icon
    kInTray,       // main window minimised, no taskbar button, tray icon
    kFullyHidden,  // main window minimised, no taskbar button, no tray icon
  };

  // Attempts to add the tray icon while the shell refuses it, one per TrayTimer tick.
  static constexpr int kTrayAddRetries = 60;

  Presentation(PresentationWindow& window, TrayIcon& tray, DesktopClock& clock, ShowHandler& show)
      : window_(window), tray_(tray), clock_(clock), show_(show) {}

  // The message loop begins: the main window is shown for the first time, or, for a start in
  // the notification area, minimised without being shown. `clock_box` is ClockCheckBox.
  void Start(bool minimised, bool clock_box);

  // A minimise request: the minimise box, the system menu's Minimize, a click on the active
  // program's taskbar button. Does nothing unless the main window is shown.
  void ApplicationMinimize(bool clock_box);

  // Restores the main window into view and deletes the tray icon: "显示(&S)", the left button
  // released over the icon, a click on the clock, the "本程序快捷键" action. A main window on
  // screen already stays as it is.
  void N1Click();
  // "收藏夹(&F)": N1Click, then the favourites page.
  void N4Click();
  // "退出(&E)": ends the program without closing the main window.
  void N2Click();
  // The tray callback with the event of the icon: a left-button release, a select or a key
  // select restores; the context-menu event opens the tray menu, or, where the shell sends
  // none, a right-button press does; anything else is ignored. When the menu closes with the
  // program still in the notification area, the keyboard focus goes back there.
  void WmBarIcon(unsigned event);

  // A reminder fires: the main window comes back (on screen already: stays), comes to the
  // front and turns to the reminder page.
  void ReminderFired();

  // The hide-all action has hidden the windows; with AppHideCheckBox on the program hides
  // itself: minimised, no taskbar button, no tray icon.
  void AllWindowsHidden(bool app_hide_box);
  // The hidden windows have been shown again; with AppHideCheckBox on a program that is not on
  // screen goes back into the notification area (its icon comes back, it stays minimised).
  void WindowsRestored(bool app_hide_box);

  // One of the hide actions took the main window off the screen: the program is fully hidden
  // until a restore brings the window back.
  void MainWindowHidden();
  // The restore of the hidden windows brings the main window back: it is shown as "显示(&S)"
  // shows it.
  void MainWindowBack();
  // The window was restored from outside the program (its taskbar button, another program):
  // the program is shown, and its tray icon goes.
  void WindowRestored();

  // The shell broadcast "TaskbarCreated": the notification area is new and empty.
  void TaskbarCreated();
  // Once a second: retries adding an icon that the shell refused.
  void TrayTimer();

  // Runs when the shell has refused the icon and TrayTimer is to try again.
  std::function<void()> retry_started;

  // A start in the notification area says `text` in a balloon from the icon, not in a box that
  // would wait on the desktop: as soon as the icon is there (at logon the shell may take it
  // only later). A click on the balloon shows the main window on the hotkey page.
  void SayInBalloon(std::string text);
  // Says in a box what no balloon could say: the icon never came, the shell refused the balloon,
  // or the user brought the main window back first.
  std::function<void(const std::string&)> balloon_undelivered;
  // The balloon that still waits for the icon goes to balloon_undelivered now: the session
  // ends, and nobody would see it.
  void BalloonUndelivered();

  State state() const { return state_; }
  bool TrayIconShown() const { return icon_present_; }
  bool TrayRetryPending() const { return icon_wanted_ && !icon_present_ && retries_left_ > 0; }

 private:
  // The handler run after the application was minimised.
  void minimize(bool clock_box);
  // Taskbar button back and the main window restored, when it is minimised.
  void RestoreApplication();
  // The main window restored into view; at its first showing centred, and its show handler run.
  void ShowMainWindow();
  void AddTrayIcon();
  void DeleteTrayIcon();
  // The balloon that waits for the icon: shown now that it is there, or said in a box after all.
  void ShowWaitingBalloon();

  PresentationWindow& window_;
  TrayIcon& tray_;
  DesktopClock& clock_;
  ShowHandler& show_;
  State state_ = State::kStarting;
  bool ever_shown_ = false;
  bool icon_wanted_ = false;
  bool icon_present_ = false;
  int retries_left_ = 0;
  std::string waiting_balloon_;
};

}  // namespace tavik
