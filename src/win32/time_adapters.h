// The current local time and the user's regional formats from Windows.
#pragma once

#include <windows.h>

#include <optional>

#include "ports/locale.h"
#include "ports/time.h"

namespace tavik::win32 {

// GetLocalTime.
class SystemLocalClock final : public LocalClock {
 public:
  LocalTime Now() const override;
};

// The user's regional settings (GetLocaleInfoEx with the user's default locale). They are read
// once and kept: the reminder scan asks for them every second, and each of the 43 texts may cost
// a registry read. A change in the Control Panel reaches the program as WM_SETTINGCHANGE "intl",
// and Refresh() then has them read again.
class UserLocaleSettings final : public LocaleSettings {
 public:
  LocaleFormats Formats() const override;
  void Refresh() { kept_.reset(); }

 private:
  mutable std::optional<LocaleFormats> kept_;
};

}  // namespace tavik::win32
