// The program's icon in the notification area.
#pragma once

#include <string>

namespace tavik {

class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  // Adds the icon; true when it is there now, also when it was there already. The shell refuses
  // it until the taskbar exists, as at a start at logon.
  virtual bool Add() = 0;
  // Removes the icon; harmless when there is none.
  virtual void Delete() = 0;
  // The shell reports the icon's events in its newer form: a right click and the keyboard's
  // menu key give a context-menu event, Enter and Space on the icon a key-select event.
  virtual bool ContextMenuEvents() const = 0;
  // Gives the keyboard focus back to the notification area, as after a menu of the icon.
  virtual void Focus() = 0;
  // Says `text` in a balloon (a notification) from the icon, titled with the program's name, as
  // a warning; true when the shell took it. A click on it comes as the icon's event
  // NIN_BALLOONUSERCLICK.
  virtual bool ShowBalloon(const std::string& text) = 0;
  // The tip the icon shows under the pointer, from now on and each time it is added.
  virtual void SetTip(const std::string& tip) = 0;
};

}  // namespace tavik
