// The desktop's windows as the window hiding walks, hides and shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tavik {

// A window of the desktop; 0 is no window.
using WindowHandle = std::uint64_t;

// Buffer sizes for reading a class name and a title, in UTF-16 units with the terminating NUL:
// at most 143 and 254 characters of them are read.
inline constexpr std::size_t kClassNameLimit = 144;
inline constexpr std::size_t kTitleLimit = 255;

// What the window manager says of a window beyond its class and title.
struct WindowFacts {
  bool tool_window = false;  // WS_EX_TOOLWINDOW: a floating tool bar, no taskbar button
  bool app_window = false;   // WS_EX_APPWINDOW: a taskbar button whatever else it is
  WindowHandle owner_window = 0;  // the window that owns it (dialogs, palettes); 0 for none
  // Shown to the window manager but not on screen for the user: a suspended store app, a
  // window of another virtual desktop, a hidden surface of the shell.
  bool cloaked = false;
  bool operator==(const WindowFacts&) const = default;
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // The top-level windows in z-order: the topmost one, then the one below `window`; 0 after the
  // last one, and for a handle that is no longer a window.
  virtual WindowHandle FirstWindow() = 0;
  virtual WindowHandle NextWindow(WindowHandle window) = 0;

  // The class name and the title, cut to the limits above; empty for a handle that is no window.
  virtual std::string ClassName(WindowHandle window) = 0;
  virtual std::string Title(WindowHandle window) = 0;

  // Whether the window and its parents are visible.
  virtual bool IsVisible(WindowHandle window) = 0;
  virtual WindowFacts Facts(WindowHandle window) = 0;
  // Show (without activating it: where it stood in z-order, above the windows shown before it)
  // and hide. Another program carries either out in its own time; a handle that is no longer a
  // window is passed over silently.
  virtual void Show(WindowHandle window) = 0;
  virtual void Hide(WindowHandle window) = 0;
  // Waits a short while for the window's program to carry out what Show or Hide asked of it:
  // true once it has, false when it does not answer (hung or busy): the change comes when it
  // does.
  virtual bool Settle(WindowHandle window) = 0;
  // Whether the window belongs to a program that runs with higher rights than this one (as
  // administrator): Windows lets this program neither hide nor show it.
  virtual bool HigherRights(WindowHandle window) = 0;
  // Puts the windows, top first, each right below the one before it, without activating any.
  virtual void Stack(const std::vector<WindowHandle>& top_first) = 0;

  // The window in front, or 0.
  virtual WindowHandle Foreground() = 0;
  // Brings the window to the front; fails silently.
  virtual void SetForeground(WindowHandle window) = 0;

  // A top-level window of this class, or 0 (class names are compared ignoring letter case).
  virtual WindowHandle FindTopLevel(const std::string& class_name) = 0;
  // The first child of `parent` of this class, or 0.
  virtual WindowHandle FindChild(WindowHandle parent, const std::string& class_name) = 0;

  // Whether the handle still names a window.
  virtual bool IsWindow(WindowHandle window) = 0;
  // Whether the user watches or presents something full screen: the window in front covers its
  // whole monitor, or the shell says the user is busy, presenting or in a full-screen game.
  virtual bool FullScreenInFront() = 0;
  // The process that made the window, as a text no other process shares while the system runs
  // (its id and start time); empty for a handle that is no window.
  virtual std::string Owner(WindowHandle window) = 0;
  // The file name of the program that made the window ("notepad.exe"); empty when unknown.
  virtual std::string ProgramFile(WindowHandle window) = 0;
};

}  // namespace tavik
