// Fakes of the clock window and of the main window as the clock calls it.
#pragma once

#include <utility>
#include <vector>

#include "clock/clock_form.h"
#include "ports/clock_window.h"

namespace tavik::testing {

// The clock window on a screen: where its top is, whether it shows, its slide timer, and what
// it was asked to repaint and play.
class FakeClockWindow : public ClockWindowPort {
 public:
  void MoveTop(int new_top) override {
    moves.push_back(new_top - top);
    top = new_top;
  }
  void RepaintNow() override { ++repaints; }
  // Records the position with the digit the form holds for it when the view paints it.
  void RepaintDigit(int position) override {
    const int digit =
        form == nullptr ? -1 : form->ShownDigits().at(static_cast<std::size_t>(position));
    digits_drawn.emplace_back(position, digit);
  }
  void SetSlideTimer(bool on) override { timer_on = on; }
  void PlayChime() override { ++chimes; }
  void ShowWindow() override {
    visible = true;
    ++shown;
  }
  void HideWindow() override { visible = false; }

  const TClockForm* form = nullptr;  // read when a digit is repainted
  int top = kClockRestTop;
  bool visible = true;
  bool timer_on = false;
  int shown = 0;
  int repaints = 0;
  int chimes = 0;
  std::vector<int> moves;                         // each move's change of the top
  std::vector<std::pair<int, int>> digits_drawn;  // position, digit
};

class FakeClockOwner : public ClockOwner {
 public:
  void RestoreMainWindow() override { ++restored; }
  // Like the main window: unticking a ticked box runs its click handler, which hides the clock.
  void UntickClockCheckBox() override {
    if (ClockCheckBox && clock != nullptr) {
      ClockCheckBox = false;
      clock->Hide();
    }
    ClockCheckBox = false;
  }

  DesktopClock* clock = nullptr;
  bool ClockCheckBox = true;
  int restored = 0;
};

}  // namespace tavik::testing
