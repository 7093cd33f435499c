// Fakes of the ports of the program's presentation on screen: the main window as the window
// manager shows it, its show handler and the notification-area icon.
#pragma once

#include <string>
#include <vector>

#include "ports/presentation.h"

namespace tavik::testing {

// The main window and its taskbar button, with every call recorded in order.
class FakePresentationWindow : public PresentationWindow {
 public:
  void Minimise() override {
    calls.push_back("minimise");
    minimised = true;
  }
  void Restore() override {
    calls.push_back("restore");
    minimised = false;
    hidden = false;
    shown_once = true;
  }
  void Hide() override {
    calls.push_back("hide");
    hidden = true;
    button = false;  // a hidden window has no taskbar button
  }
  void ShowTaskbarButton(bool shown) override {
    calls.push_back(shown ? "button on" : "button off");
    button = shown;
  }
  void CentreOnDesktop() override {
    calls.push_back("centre");
    ++centred;
  }
  void BringToFront() override { calls.push_back("front"); }
  void SelectPage(int index) override {
    calls.push_back("page " + std::to_string(index));
    page = index;
  }
  void OpenTrayMenu() override { calls.push_back("menu"); }
  void EndApplication() override { calls.push_back("end"); }

  // The main window can be seen: shown once and neither minimised nor hidden since.
  bool OnScreen() const { return shown_once && !minimised && !hidden; }

  bool minimised = false;
  bool hidden = false;
  bool shown_once = false;
  bool button = true;
  int page = 0;  // the start selects the first page
  int centred = 0;
  std::vector<std::string> calls;
};

class FakeShowHandler : public ShowHandler {
 public:
  void FormShow() override { ++form_shows; }
  int form_shows = 0;
};

// The notification area; while the shell is not ready, adding the icon fails.
class FakeNotificationIcon : public TrayIcon {
 public:
  bool Add() override {
    ++attempts;
    if (shell_ready) present = true;
    return present;
  }
  void Delete() override {
    ++deletes;
    present = false;
  }
  bool ContextMenuEvents() const override { return context_menu_events; }
  void Focus() override { ++focused; }
  // A balloon needs the icon; a shell may refuse it (notifications switched off).
  bool ShowBalloon(const std::string& text) override {
    if (!present || !balloons_taken) return false;
    balloons.push_back(text);
    return true;
  }
  void SetTip(const std::string&) override {}
  bool shell_ready = true;
  bool balloons_taken = true;
  std::vector<std::string> balloons;
  bool context_menu_events = true;  // the shell sends WM_CONTEXTMENU and NIN_KEYSELECT
  int focused = 0;
  bool present = false;
  int attempts = 0;
  int deletes = 0;
};

}  // namespace tavik::testing
