// One fake of every port, and the core's view of them.
#pragma once

#include <string>
#include <vector>

#include "base/std_files.h"
#include "fake_desktop.h"
#include "fake_time.h"
#include "fake_ui.h"
#include "fakes.h"
#include "ports.h"

namespace tavik::testing {

class FakeInformation : public InformationBox {
 public:
  void ShowInformation(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

struct FakePorts {
  IconvCodec codec;
  FakeFiles files;
  FakeAtoms atoms;
  FakeRegistry registry;
  FakeDialogs dialogs;
  FakeRegistrar hotkeys;
  FakeShell shell;
  FakeFolders folders;
  FakeInformation information;
  FakeWindow window;
  FakePresentationWindow presentation;
  FakeTray tray;
  FakeClock clock;
  FakeDesktop desktop;
  FakeLocalClock time;
  FakeLocale locale;
  FakeSession session;
  // The order of the arguments must follow that of Ports. The result refers to this object's
  // members, so this object has to outlive whatever uses it.
  Ports ports() {
    return Ports{codec,       files,  atoms,        registry, dialogs, hotkeys, shell, folders,
                 information, window, presentation, tray,     clock,   desktop, time,  locale,
                 session};
  }
};

}  // namespace tavik::testing
