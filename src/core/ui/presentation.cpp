#include "ui/presentation.h"

#include <utility>

namespace tavik {

std::string TrayTipText(std::size_t hidden_windows) {
  if (hidden_windows == 0) return kTrayTip;
  return std::string(kTrayTip) + " — 已隐藏 " + std::to_string(hidden_windows) + " 个窗口";
}

std::array<std::string, 4> TrayMenuCaptions(const char* n3_caption) {
  return {kFavouritesItemCaption, kShowItemCaption, n3_caption, kExitItemCaption};
}

void Presentation::Start(bool minimised, bool clock_box) {
  if (state_ != State::kStarting) return;
  if (minimised) {
    window_.Minimise();
    minimize(clock_box);
    return;
  }
  ShowMainWindow();
}

void Presentation::ApplicationMinimize(bool clock_box) {
  if (state_ != State::kShown) return;
  window_.Minimise();
  minimize(clock_box);
}

void Presentation::minimize(bool clock_box) {
  AddTrayIcon();
  window_.ShowTaskbarButton(false);
  if (clock_box) clock_.Show();
  state_ = State::kInTray;
}

void Presentation::RestoreApplication() {
  if (state_ == State::kStarting || state_ == State::kShown) return;
  window_.ShowTaskbarButton(true);
  ShowMainWindow();
  BalloonUndelivered();  // the user is there before the balloon: a box over the window
}

void Presentation::ShowMainWindow() {
  const bool first = !ever_shown_;
  if (first) window_.CentreOnDesktop();
  window_.Restore();
  ever_shown_ = true;
  state_ = State::kShown;
  if (first) show_.FormShow();
}

void Presentation::N1Click() {
  if (state_ == State::kStarting) return;
  RestoreApplication();
  DeleteTrayIcon();
}

void Presentation::N4Click() {
  if (state_ == State::kStarting) return;
  N1Click();
  window_.SelectPage(kFavouritesPage);
}

void Presentation::N2Click() {
  window_.EndApplication();
}

void Presentation::WmBarIcon(unsigned event) {
  switch (event) {
    case kTrayLeftButtonUp:
    case kTraySelect:
    case kTrayKeySelect:
      N1Click();
      return;
    case kTrayBalloonClick:
      N1Click();
      window_.SelectPage(kHotkeyPage);
      return;
    case kTrayContextMenu:
      break;
    case kTrayRightButtonDown:
      // A shell that sends the context-menu event sends it at the release: the menu opens once.
      if (tray_.ContextMenuEvents()) return;
      break;
    default:
      return;
  }
  window_.OpenTrayMenu();
  if (state_ != State::kShown && icon_present_) tray_.Focus();
}

void Presentation::ReminderFired() {
  if (state_ == State::kStarting) return;
  RestoreApplication();
  DeleteTrayIcon();
  window_.BringToFront();
  window_.SelectPage(kReminderPage);
}

void Presentation::AllWindowsHidden(bool app_hide_box) {
  if (!app_hide_box || state_ == State::kStarting) return;
  if (state_ == State::kShown) {
    // The minimise of the minimise box, without its icon (deleted at once below) and without
    // showing the clock, which the hide has just hidden.
    window_.Minimise();
    window_.ShowTaskbarButton(false);
  }
  DeleteTrayIcon();
  state_ = State::kFullyHidden;
}

void Presentation::WindowsRestored(bool app_hide_box) {
  if (!app_hide_box || state_ == State::kStarting || state_ == State::kShown) return;
  AddTrayIcon();
  state_ = State::kInTray;
}

void Presentation::MainWindowHidden() {
  if (state_ != State::kShown) return;
  window_.Hide();
  state_ = State::kFullyHidden;
}

void Presentation::MainWindowBack() {
  N1Click();
}

void Presentation::WindowRestored() {
  if (state_ != State::kInTray && state_ != State::kFullyHidden) return;
  const bool first = !ever_shown_;
  ever_shown_ = true;
  state_ = State::kShown;
  DeleteTrayIcon();
  if (first) show_.FormShow();
  BalloonUndelivered();
}

void Presentation::TaskbarCreated() {
  icon_present_ = false;
  if (icon_wanted_) AddTrayIcon();
}

void Presentation::TrayTimer() {
  if (!TrayRetryPending()) return;
  --retries_left_;
  icon_present_ = tray_.Add();
  if (icon_present_) {
    ShowWaitingBalloon();
  } else if (retries_left_ == 0) {
    BalloonUndelivered();
  }
}

void Presentation::AddTrayIcon() {
  icon_wanted_ = true;
  if (icon_present_) return;
  icon_present_ = tray_.Add();
  retries_left_ = icon_present_ ? 0 : kTrayAddRetries;
  if (icon_present_) ShowWaitingBalloon();
  if (!icon_present_ && retry_started) retry_started();
}

void Presentation::SayInBalloon(std::string text) {
  waiting_balloon_ = std::move(text);
  if (icon_present_) ShowWaitingBalloon();
}

void Presentation::ShowWaitingBalloon() {
  if (waiting_balloon_.empty()) return;
  if (tray_.ShowBalloon(waiting_balloon_)) {
    waiting_balloon_.clear();
  } else {
    BalloonUndelivered();
  }
}

void Presentation::BalloonUndelivered() {
  if (waiting_balloon_.empty()) return;
  const std::string text = std::exchange(waiting_balloon_, {});
  if (balloon_undelivered) balloon_undelivered(text);
}

void Presentation::DeleteTrayIcon() {
  icon_wanted_ = false;
  icon_present_ = false;
  retries_left_ = 0;
  tray_.Delete();
}

}  // namespace tavik
