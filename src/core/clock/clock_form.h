// The desktop clock: six seven-segment digits at the top edge of the screen that slide down into
// view on a touch of the mouse or on the full hour. TClockForm holds its digits and its slide;
// the Windows clock window is its view and routes its timers, mouse and menu here.
#pragma once

#include <array>
#include <cstdint>

#include "ports/clock.h"
#include "ports/clock_window.h"
#include "ports/time.h"

namespace tavik {

// The window's picture, in pixels.
inline constexpr int kClockWidth = 121;
inline constexpr int kClockHeight = 35;
// At rest only the bottom two rows show.
inline constexpr int kClockRestTop = 2 - kClockHeight;

inline constexpr int kDigitWidth = 12;
inline constexpr int kDigitHeight = 17;
inline constexpr int kDigitCount = 6;

struct ClockCell {
  int x;
  int y;
};
// Top left corners of the digit images within the window: hour tens and units, minute tens and
// units, second tens and units.
inline constexpr std::array<ClockCell, kDigitCount> kDigitCells{
    {{10, 9}, {24, 9}, {47, 9}, {61, 9}, {84, 9}, {98, 9}}};

// A value no digit has: the image shows nothing of its own yet.
inline constexpr std::uint16_t kNoDigit = 10;

// The slide: the chime plays on this tick, and going up starts once the count reaches kHoldTicks.
inline constexpr int kChimeTick = 35;
inline constexpr int kHoldTicks = 300;

using ClockDigits = std::array<std::uint16_t, kDigitCount>;

// The six digits of a time on the 24-hour clock (hour 0-23, minute and second 0-59).
ClockDigits DigitsOf(int hour, int minute, int second);

// The window's left edge, centred on a screen that wide.
int ClockLeft(int screen_width);

class TClockForm final : public DesktopClock {
 public:
  TClockForm(ClockWindowPort& window, const LocalClock& time) : window_(window), time_(time) {}

  // The main window, for a click and the menu; until it is set they only do the clock's part.
  void SetOwner(ClockOwner* owner) { owner_ = owner; }

  // Creation: the resting position, centred on the primary screen, no digit shown, no slide.
  void FormCreate(int screen_width);

  // DesktopClock: what the main window does with the clock. Showing and hiding leave the
  // position and a slide in progress alone.
  void Show() override;
  void Hide() override;
  // Starts the slide down; during a slide it restarts the count.
  void StartSlide() override;

  // The mouse pointer entered the window: starts the slide when the clock is at rest.
  void CMMouseEnter();
  // Draws the digits of the time that changed. At rest only the window's bottom rows show and
  // the digits need no drawing: they are drawn when a slide starts and on every slide tick, so
  // that they change within a slide tick of the second.
  void Timer1Timer(int hour, int minute, int second);
  // The 10 ms slide tick.
  void Timer2Timer();
  // A click on the clock, or the menu item "显示主窗(&S)".
  void N1Click();
  // The menu item "隐藏时钟(&H)".
  void N2Click();

  int Left() const { return left_; }
  int Top() const { return top_; }
  const ClockDigits& ShownDigits() const { return ShownDigits_; }
  int SlideTicks() const { return SlideTicks_; }
  // Timer2 runs: a slide is in progress.
  bool Sliding() const { return sliding_; }

 private:
  void ShowTime();

  ClockWindowPort& window_;
  const LocalClock& time_;
  ClockOwner* owner_ = nullptr;
  int left_ = 0;
  int top_ = kClockRestTop;
  ClockDigits ShownDigits_{kNoDigit, kNoDigit, kNoDigit, kNoDigit, kNoDigit, kNoDigit};
  std::int32_t SlideTicks_ = 0;
  bool sliding_ = false;
};

}  // namespace tavik
