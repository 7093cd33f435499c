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
    shown_once = true;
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

  // The main window can be seen: shown once and not minimised since.
  bool OnScreen() const { return shown_once && !minimised; }

  bool minimised = false;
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
  bool shell_ready = true;
  bool present = false;
  int attempts = 0;
  int deletes = 0;
};

}  // namespace tavik::testing
