#include "clock/clock_form.h"

namespace tavik {

ClockDigits DigitsOf(int hour, int minute, int second) {
  const auto digit = [](int value) { return static_cast<std::uint16_t>(value); };
  return {digit(hour / 10),   digit(hour % 10),   digit(minute / 10),
          digit(minute % 10), digit(second / 10), digit(second % 10)};
}

int ClockLeft(int screen_width) {
  return (screen_width - kClockWidth) / 2;
}

void TClockForm::FormCreate(int screen_width) {
  left_ = ClockLeft(screen_width);
  top_ = kClockRestTop;
  ShownDigits_.fill(kNoDigit);
  // A start asked for before the window existed (a full hour during the main window's start)
  // started nothing.
  SlideTicks_ = 0;
  sliding_ = false;
}

void TClockForm::Show() {
  window_.ShowWindow();
}

void TClockForm::Hide() {
  window_.HideWindow();
}

void TClockForm::StartSlide() {
  SlideTicks_ = 0;
  sliding_ = true;
  ShowTime();
  window_.SetSlideTimer(true);
}

void TClockForm::ShowTime() {
  const LocalTime now = time_.Now();
  Timer1Timer(now.hour, now.minute, now.second);
}

void TClockForm::CMMouseEnter() {
  if (top_ == kClockRestTop) StartSlide();
}

void TClockForm::Timer1Timer(int hour, int minute, int second) {
  // A time out of range would name a digit bitmap that does not exist.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return;
  const ClockDigits digits = DigitsOf(hour, minute, second);
  for (int i = 0; i < kDigitCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (digits[at] == ShownDigits_[at]) continue;
    ShownDigits_[at] = digits[at];
    window_.RepaintDigit(i);
  }
}

void TClockForm::Timer2Timer() {
  if (!sliding_) return;  // a tick left over from before the timer stopped
  ShowTime();
  if (SlideTicks_ >= kHoldTicks) {
    if (top_ > kClockRestTop) {
      window_.MoveTop(--top_);
    } else {
      sliding_ = false;
      window_.SetSlideTimer(false);
      SlideTicks_ = 0;
    }
    return;
  }
  if (top_ < 0) {
    window_.MoveTop(++top_);
    window_.RepaintNow();
  }
  if (++SlideTicks_ == kChimeTick) window_.PlayChime();
}

void TClockForm::N1Click() {
  if (owner_ != nullptr) owner_->RestoreMainWindow();
}

void TClockForm::N2Click() {
  if (owner_ != nullptr) owner_->UntickClockCheckBox();
  Hide();
}

}  // namespace tavik
