// The program's icon in the notification area.
#pragma once

namespace tavik {

class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  // Adds the icon; true when it is there now, also when it was there already. The shell refuses
  // it until the taskbar exists, as at a start at logon.
  virtual bool Add() = 0;
  // Removes the icon; harmless when there is none.
  virtual void Delete() = 0;
};

}  // namespace tavik
