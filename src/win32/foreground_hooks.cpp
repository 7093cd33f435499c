#include "foreground_hooks.h"

namespace tavik::win32 {

void ForegroundHooks::Start(DWORD front_process) {
  if (foreground_ == nullptr) {
    foreground_ =
        hooks_.Hook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, 0, WINEVENT_OUTOFCONTEXT);
  }
  ForegroundChanged(front_process);
}

void ForegroundHooks::ForegroundChanged(DWORD process) {
  if (location_ != nullptr && process == location_process_) return;
  if (location_ != nullptr) hooks_.Unhook(location_);
  location_ = nullptr;
  location_process_ = 0;
  if (process == 0 || process == own_process_) return;
  location_ = hooks_.Hook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, process,
                          WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
  if (location_ != nullptr) location_process_ = process;
}

void ForegroundHooks::Stop() {
  if (location_ != nullptr) hooks_.Unhook(location_);
  if (foreground_ != nullptr) hooks_.Unhook(foreground_);
  location_ = nullptr;
  foreground_ = nullptr;
  location_process_ = 0;
}

}  // namespace tavik::win32
