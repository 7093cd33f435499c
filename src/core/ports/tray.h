// The program's icon in the notification area.
#pragma once

namespace tavik {

class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  // Adds the icon; harmless when it is there already.
  virtual void Add() = 0;
  // Removes the icon; harmless when there is none.
  virtual void Delete() = 0;
};

}  // namespace tavik
