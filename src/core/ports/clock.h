// The desktop clock as the main window drives it.
#pragma once

namespace tavik {

class DesktopClock {
 public:
  virtual ~DesktopClock() = default;
  // Shows the clock window and brings it to the front.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Starts the slide down and back up (a start during a slide restarts it).
  virtual void StartSlide() = 0;
};

}  // namespace tavik
