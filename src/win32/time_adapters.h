// The current local time and the user's regional formats from Windows.
#pragma once

#include <windows.h>

#include "ports/locale.h"
#include "ports/time.h"

namespace tavik::win32 {

// GetLocalTime.
class SystemLocalClock final : public LocalClock {
 public:
  LocalTime Now() const override;
};

// The user's regional settings (GetLocaleInfoEx with the user's default locale), read anew at
// every call, so that a change in the Control Panel takes effect at once.
class UserLocaleSettings final : public LocaleSettings {
 public:
  LocaleFormats Formats() const override;
};

}  // namespace tavik::win32
