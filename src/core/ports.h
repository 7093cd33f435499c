// The one place where the core's ports are gathered. Each port is a small interface in ports/,
// grouped by what it is for; the Windows program implements them on the real API, the unit
// tests as fakes. A new port is a header in ports/ and one member here.
#pragma once

#include "ports/clock.h"
#include "ports/desktop.h"
#include "ports/dialogs.h"
#include "ports/files.h"
#include "ports/folders.h"
#include "ports/hotkeys.h"
#include "ports/locale.h"
#include "ports/main_window.h"
#include "ports/presentation.h"
#include "ports/reminder_boxes.h"
#include "ports/reminder_window.h"
#include "ports/shell.h"
#include "ports/system.h"
#include "ports/text.h"
#include "ports/time.h"
#include "ports/tray.h"

namespace tavik {

struct Ports {
  TextCodec& codec;
  FileSystem& files;
  AtomTable& atoms;
  Registry& registry;
  Dialogs& dialogs;
  HotkeyRegistrar& hotkeys;
  Shell& shell;
  SystemFolders& folders;
  ReminderBoxes& reminder_boxes;
  MainWindowPort& window;
  PresentationWindow& presentation;
  TrayIcon& tray;
  DesktopClock& clock;
  Desktop& desktop;
  LocalClock& time;
  LocaleSettings& locale;
  Session& session;
};

}  // namespace tavik
