// A fake desktop of windows (handle, class, title, visible, z-order) that behaves as strictly as
// the window manager: a closed handle is no window any more and every call on it fails, hiding
// the window in front activates the next visible one and moves it to the top, and a child is
// visible only while its parent is.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ports/desktop.h"

namespace tavik::testing {

class FakeDesktop : public Desktop {
 public:
  struct Window {
    WindowHandle handle = 0;
    std::string class_name;
    std::string title;
    bool visible = true;
    WindowHandle parent = 0;  // 0 for a top-level window
    std::string owner = "100@1";  // the process that made it
    std::string program{};        // the path of its program
    bool tool = false;            // a tool window, or one that another window owns
    bool minimised = false;
  };

  // Opens a top-level window below the others and returns its handle.
  WindowHandle Open(const std::string& class_name, const std::string& title = "",
                    bool visible = true) {
    windows_.push_back({next_handle_, class_name, title, visible, 0});
    return next_handle_++;
  }
  WindowHandle OpenChild(WindowHandle parent, const std::string& class_name) {
    windows_.push_back({next_handle_, class_name, "", true, parent});
    return next_handle_++;
  }
  // Opens a window under a handle of our choosing, as when a handle is given out again.
  void OpenWithHandle(WindowHandle handle, const std::string& class_name, bool visible,
                      const std::string& owner = "100@1") {
    windows_.push_back({handle, class_name, "", visible, 0, owner});
  }
  // Closes the window and its children; their handles are no windows any more.
  void Close(WindowHandle handle) {
    std::erase_if(windows_,
                  [&](const Window& w) { return w.handle == handle || w.parent == handle; });
    if (foreground_ == handle) foreground_ = 0;
  }
  void Activate(WindowHandle handle) { foreground_ = handle; }
  // Opens a top-level window of a program, on top of the others, as a program that starts does.
  WindowHandle OpenProgram(const std::string& program, const std::string& class_name = "App") {
    windows_.insert(windows_.begin(), Window{next_handle_, class_name, "", true, 0, "200@1",
                                             program});
    return next_handle_++;
  }
  Window* Edit(WindowHandle handle) { return Mutable(handle); }
  const Window* Find(WindowHandle handle) const {
    for (const Window& w : windows_) {
      if (w.handle == handle) return &w;
    }
    return nullptr;
  }
  bool Visible(WindowHandle handle) {
    const Window* w = Find(handle);
    return w != nullptr && w->visible;
  }

  // Desktop
  WindowHandle FirstWindow() override {
    for (const Window& w : windows_) {
      if (w.parent == 0) return w.handle;
    }
    return 0;
  }
  WindowHandle NextWindow(WindowHandle window) override {
    auto it = Position(window);
    if (it == windows_.end()) return 0;
    for (++it; it != windows_.end(); ++it) {
      if (it->parent == 0) return it->handle;
    }
    return 0;
  }
  std::string ClassName(WindowHandle window) override {
    const Window* w = Find(window);
    return w == nullptr ? std::string() : Cut(w->class_name, kClassNameLimit - 1);
  }
  std::string Title(WindowHandle window) override {
    const Window* w = Find(window);
    return w == nullptr ? std::string() : Cut(w->title, kTitleLimit - 1);
  }
  bool IsVisible(WindowHandle window) override {
    const Window* w = Find(window);
    if (w == nullptr || !w->visible) return false;
    return w->parent == 0 || IsVisible(w->parent);
  }
  void Show(WindowHandle window) override {
    shows.push_back(window);
    Window* w = Mutable(window);
    if (w == nullptr) {
      ++failed_calls;
      return;
    }
    w->visible = true;
  }
  void Hide(WindowHandle window) override {
    hides.push_back(window);
    if (journal_lists && !journal_lists(window)) ++hidden_unjournaled;
    Window* w = Mutable(window);
    if (w == nullptr) {
      ++failed_calls;
      return;
    }
    w->visible = false;
    if (window == foreground_) ActivateNext();
  }
  WindowHandle Foreground() override { return foreground_; }
  void SetForeground(WindowHandle window) override {
    if (Find(window) == nullptr) {
      ++failed_calls;
      return;
    }
    foreground_ = window;
  }
  WindowHandle FindTopLevel(const std::string& class_name) override {
    for (const Window& w : windows_) {
      if (w.parent == 0 && SameAscii(w.class_name, class_name)) return w.handle;
    }
    return 0;
  }
  WindowHandle FindChild(WindowHandle parent, const std::string& class_name) override {
    if (Find(parent) == nullptr) return 0;
    for (const Window& w : windows_) {
      if (w.parent == parent && SameAscii(w.class_name, class_name)) return w.handle;
    }
    return 0;
  }
  bool IsWindow(WindowHandle window) override { return Find(window) != nullptr; }
  bool FullScreenInFront() override { return full_screen; }
  std::string Owner(WindowHandle window) override {
    const Window* w = Find(window);
    return w == nullptr ? std::string() : w->owner;
  }
  std::string ProgramPath(WindowHandle window) override {
    const Window* w = Find(window);
    return w == nullptr ? std::string() : w->program;
  }
  bool IsAppWindow(WindowHandle window) override {
    const Window* w = Find(window);
    return w != nullptr && w->parent == 0 && w->visible && !w->tool;
  }
  bool IsMinimised(WindowHandle window) override {
    const Window* w = Find(window);
    return w != nullptr && w->minimised;
  }
  void Minimise(WindowHandle window) override {
    minimised_calls.push_back(window);
    Window* w = Mutable(window);
    if (w == nullptr) {
      ++failed_calls;
      return;
    }
    w->minimised = true;
    if (window == foreground_) ActivateNext();
  }
  void RestoreToFront(WindowHandle window) override {
    restored_calls.push_back(window);
    auto it = Position(window);
    if (it == windows_.end()) {
      ++failed_calls;
      return;
    }
    Window activated = *it;
    activated.minimised = false;
    windows_.erase(it);
    windows_.insert(windows_.begin(), activated);
    foreground_ = window;
  }

  std::vector<WindowHandle> shows;  // the handles of every Show and Hide call, in order
  std::vector<WindowHandle> hides;
  std::vector<WindowHandle> minimised_calls;  // and of every Minimise and RestoreToFront call
  std::vector<WindowHandle> restored_calls;
  int failed_calls = 0;  // calls on handles that are no windows
  bool full_screen = false;  // a full-screen window is in front
  // Where set, asked at every hide whether the journal lists the window already; a window
  // hidden before it is in the journal is counted: a crash at that moment would strand it.
  std::function<bool(WindowHandle)> journal_lists;
  int hidden_unjournaled = 0;

 private:
  std::vector<Window>::iterator Position(WindowHandle handle) {
    return std::find_if(windows_.begin(), windows_.end(),
                        [&](const Window& w) { return w.handle == handle; });
  }
  Window* Mutable(WindowHandle handle) {
    auto it = Position(handle);
    return it == windows_.end() ? nullptr : &*it;
  }
  // The window manager activates the topmost visible window and moves it to the top.
  void ActivateNext() {
    foreground_ = 0;
    auto it = std::find_if(windows_.begin(), windows_.end(), [](const Window& w) {
      return w.parent == 0 && w.visible && !w.minimised;
    });
    if (it == windows_.end()) return;
    const Window activated = *it;
    windows_.erase(it);
    windows_.insert(windows_.begin(), activated);
    foreground_ = activated.handle;
  }
  // At most `limit` characters of the text.
  static std::string Cut(const std::string& text, std::size_t limit) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
      if (chars++ == limit) return text.substr(0, i);
    }
    return text;
  }
  static bool SameAscii(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
      };
      return lower(x) == lower(y);
    });
  }

  std::vector<Window> windows_;  // z-order, top first; children anywhere
  WindowHandle next_handle_ = 0x10010;
  WindowHandle foreground_ = 0;
};

}  // namespace tavik::testing
