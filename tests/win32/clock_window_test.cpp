// The clock's adapters: the WinEvent hooks by which it follows the window in front, and the
// primary monitor it stands on.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foreground_hooks.h"
#include "monitors.h"

namespace tavik::win32 {
namespace {

// Records the hooks asked for; each gets a handle of its own.
class RecordingHooks final : public WinEventHooks {
 public:
  struct Call {
    DWORD event_min;
    DWORD event_max;
    DWORD process;
    DWORD flags;
    bool operator==(const Call&) const = default;
  };
  HWINEVENTHOOK Hook(DWORD event_min, DWORD event_max, DWORD process, DWORD flags) override {
    hooks.push_back({event_min, event_max, process, flags});
    live.push_back(reinterpret_cast<HWINEVENTHOOK>(static_cast<INT_PTR>(hooks.size())));
    return live.back();
  }
  void Unhook(HWINEVENTHOOK hook) override {
    const auto at = std::find(live.begin(), live.end(), hook);
    if (at == live.end()) {
      ++stray_unhooks;
    } else {
      live.erase(at);
    }
  }
  // The process whose moves are followed now, 0 for none; -1 when more than one is.
  long Followed() const {
    long process = 0;
    int count = 0;
    for (const HWINEVENTHOOK hook : live) {
      const Call& call = hooks[static_cast<std::size_t>(reinterpret_cast<INT_PTR>(hook)) - 1];
      if (call.event_min != EVENT_OBJECT_LOCATIONCHANGE) continue;
      process = static_cast<long>(call.process);
      ++count;
    }
    return count > 1 ? -1 : process;
  }
  std::vector<Call> hooks;
  std::vector<HWINEVENTHOOK> live;
  int stray_unhooks = 0;
};

constexpr DWORD kOwn = 100;
constexpr DWORD kLocationFlags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;

TEST(ForegroundHooks, FollowTheForegroundOfAllAndTheMovesOfTheProcessInFrontOnly) {
  RecordingHooks recorded;
  {
    ForegroundHooks hooks(recorded, kOwn);
    hooks.Start(200);
    using Call = RecordingHooks::Call;
    // The foreground change of every process, this one's too; the moves of the one in front.
    ASSERT_EQ(recorded.hooks.size(), 2u);
    EXPECT_EQ(recorded.hooks[0],
              (Call{EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, 0, WINEVENT_OUTOFCONTEXT}));
    EXPECT_EQ(recorded.hooks[1], (Call{EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE,
                                       200, kLocationFlags}));

    // Each change in front hooks the new process's moves instead of the old one's.
    const struct {
      DWORD front;
      long followed;
      std::size_t hooks_asked;  // in all, since the start
    } steps[] = {
        {200, 200, 2},  // the same process again: nothing new
        {300, 300, 3},  // another one
        {kOwn, 0, 3},   // this program's own window: no moves followed
        {0, 0, 3},      // nothing in front
        {300, 300, 4},  // back
        {kOwn, 0, 4},
    };
    for (const auto& step : steps) {
      hooks.ForegroundChanged(step.front);
      EXPECT_EQ(recorded.Followed(), step.followed) << "front " << step.front;
      EXPECT_EQ(recorded.hooks.size(), step.hooks_asked) << "front " << step.front;
    }
    for (std::size_t i = 2; i < recorded.hooks.size(); ++i) {
      EXPECT_EQ(recorded.hooks[i].event_min, static_cast<DWORD>(EVENT_OBJECT_LOCATIONCHANGE));
      EXPECT_EQ(recorded.hooks[i].event_max, static_cast<DWORD>(EVENT_OBJECT_LOCATIONCHANGE));
      EXPECT_EQ(recorded.hooks[i].flags, kLocationFlags);
    }
    hooks.ForegroundChanged(400);
    EXPECT_EQ(recorded.live.size(), 2u);
  }
  // The end unhooks both, each once.
  EXPECT_TRUE(recorded.live.empty());
  EXPECT_EQ(recorded.stray_unhooks, 0);
}

void CALLBACK IgnoreEvent(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {}

// The calls the system takes: both hooks are given, with the flags and a process id.
TEST(ForegroundHooks, TheSystemTakesBothHooks) {
  SystemWinEventHooks system(&IgnoreEvent);
  DWORD desktop_process = 0;  // another process's, as the window in front is
  GetWindowThreadProcessId(GetDesktopWindow(), &desktop_process);
  ASSERT_NE(desktop_process, 0u);
  HWINEVENTHOOK foreground =
      system.Hook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, 0, WINEVENT_OUTOFCONTEXT);
  HWINEVENTHOOK location = system.Hook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE,
                                       desktop_process, kLocationFlags);
  EXPECT_NE(foreground, nullptr);
  EXPECT_NE(location, nullptr);
  if (location != nullptr) system.Unhook(location);
  if (foreground != nullptr) system.Unhook(foreground);
}

TEST(Monitors, ThePrimaryIsAtTheOriginAndAmongTheMonitors) {
  const std::vector<Monitor> monitors = DesktopMonitors();
  ASSERT_FALSE(monitors.empty());
  const ScreenRect primary = PrimaryMonitorArea();
  EXPECT_EQ(primary.left, 0);
  EXPECT_EQ(primary.top, 0);
  EXPECT_EQ(primary.Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(primary.Height(), GetSystemMetrics(SM_CYSCREEN));
  int primaries = 0;
  for (const Monitor& monitor : monitors) {
    if (!monitor.primary) continue;
    ++primaries;
    EXPECT_EQ(monitor.area, primary);
    EXPECT_FALSE(monitor.work.Empty());
  }
  EXPECT_EQ(primaries, 1);
  EXPECT_GE(PrimaryMonitorDpi(), 96u);
}

}  // namespace
}  // namespace tavik::win32
