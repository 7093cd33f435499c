// The check boxes of the options page.
#pragma once

namespace tavik {

// The check boxes of the options page, with their values at every start.
struct Options {
  bool AutoRunCheckBox = true;
  bool TrayHideCheckBox = false;
  bool AppHideCheckBox = true;
  bool ProgCheckBox = false;
  bool ShellTrayCheckBox = false;
  bool ClockCheckBox = true;

  friend bool operator==(const Options&, const Options&) = default;
};

}  // namespace tavik
