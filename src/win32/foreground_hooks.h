// The WinEvent hooks by which the clock learns of a change of the window in front, without being
// woken by every move of every window, caret and pointer on the desktop.
#pragma once

#include <windows.h>

namespace tavik::win32 {

// SetWinEventHook and UnhookWinEvent, out of context and for every thread of the process asked
// for (0: every process); a seam, so that a test can see the calls.
class WinEventHooks {
 public:
  virtual ~WinEventHooks() = default;
  virtual HWINEVENTHOOK Hook(DWORD event_min, DWORD event_max, DWORD process, DWORD flags) = 0;
  virtual void Unhook(HWINEVENTHOOK hook) = 0;
};

// The system's hooks, all calling `procedure`.
class SystemWinEventHooks final : public WinEventHooks {
 public:
  explicit SystemWinEventHooks(WINEVENTPROC procedure) : procedure_(procedure) {}
  HWINEVENTHOOK Hook(DWORD event_min, DWORD event_max, DWORD process, DWORD flags) override {
    return SetWinEventHook(event_min, event_max, nullptr, procedure_, process, 0, flags);
  }
  void Unhook(HWINEVENTHOOK hook) override { UnhookWinEvent(hook); }

 private:
  WINEVENTPROC procedure_;
};

// Follows the window in front. Windows reports every change of the foreground window to a hook
// of EVENT_SYSTEM_FOREGROUND, and every move of a window, a caret or the pointer as
// EVENT_OBJECT_LOCATIONCHANGE. An out-of-context hook's event is a message to this program's
// thread, a wake-up each; a hook of the location changes of all processes wakes the program at
// every keystroke of a user who types anywhere. So the location changes are hooked for the
// process of the window in front only (the one that can go full screen where it is, as a browser
// does on F11), and hooked anew whenever another process comes in front; never for this
// program's own windows (WINEVENT_SKIPOWNPROCESS; none of them goes full screen). The foreground
// hook itself takes this program's own changes too: the main window coming in front over a film
// must bring the clock back on top.
class ForegroundHooks {
 public:
  ForegroundHooks(WinEventHooks& hooks, DWORD own_process)
      : hooks_(hooks), own_process_(own_process) {}
  ~ForegroundHooks() { Stop(); }
  ForegroundHooks(const ForegroundHooks&) = delete;
  ForegroundHooks& operator=(const ForegroundHooks&) = delete;

  // Hooks the foreground changes, and the moves of `front_process`, the process in front now.
  void Start(DWORD front_process);
  // Another window came in front, of `process` (0: none or unknown): its process's moves are
  // followed from now on instead of the last one's.
  void ForegroundChanged(DWORD process);
  // Unhooks both.
  void Stop();

  bool Hooked() const { return foreground_ != nullptr; }

 private:
  WinEventHooks& hooks_;
  const DWORD own_process_;
  HWINEVENTHOOK foreground_ = nullptr;
  HWINEVENTHOOK location_ = nullptr;
  DWORD location_process_ = 0;  // whose moves `location_` follows
};

}  // namespace tavik::win32
