// What the driver and e2e_hook.dll (driver_hook.cpp) agree on.
#pragma once

#include <windows.h>

namespace e2e {

// The registered message that asks for the state of the Close item of the window's system
// menu. The answer is kAnswered | the GetMenuState flags, or kNoCloseItem; 0 means the hook did
// not answer.
inline constexpr wchar_t kSystemCloseQuestion[] = L"TavikE2E.SystemCloseState";
inline constexpr LRESULT kAnswered = 0x10000;
inline constexpr LRESULT kNoCloseItem = 0x20000;

}  // namespace e2e
