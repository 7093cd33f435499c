// A fake desktop of windows (handle, class, title, visible, z-order, style, owner, cloak) that
// behaves as strictly as the window manager: a closed handle is no window any more and every
// call on it fails, hiding the window in front activates the next visible one and moves it to
// the top, showing a window puts it on top without activating it, and a child is visible only
// while its parent is. A window's program may refuse a hide (it runs as administrator), show
// its window again at once, or not answer (then hides and shows wait until it does).
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ports/desktop.h"

namespace tavik::testing {

class FakeDesktop : public Desktop {
 public:
  // What the window's program does when it is asked to hide or show its window.
  enum class Program {
    kObeys,
    kHigherRights,  // runs as administrator: Windows carries out neither
    kShowsAgain,    // shows its window again as soon as it is hidden
    kHung,          // does not answer: what is asked waits until Answer()
  };
  struct Window {
    WindowHandle handle = 0;
    std::string class_name;
    std::string title;
    bool visible = true;
    WindowHandle parent = 0;      // 0 for a top-level window
    std::string owner = "100@1";  // the process that made it
    WindowFacts facts;
    Program program = Program::kObeys;
    std::string program_file = "app.exe";
    std::vector<bool> asked;  // what a hung program has been asked, in order: true shows
  };

  // Opens a top-level window below the others and returns its handle.
  WindowHandle Open(const std::string& class_name, const std::string& title = "",
                    bool visible = true) {
    Add(next_handle_, class_name, visible, 0).title = title;
    return next_handle_++;
  }
  WindowHandle OpenChild(WindowHandle parent, const std::string& class_name) {
    Add(next_handle_, class_name, true, parent);
    return next_handle_++;
  }
  // Opens a window under a handle of our choosing, as when a handle is given out again.
  void OpenWithHandle(WindowHandle handle, const std::string& class_name, bool visible,
                      const std::string& owner = "100@1") {
    Add(handle, class_name, visible, 0).owner = owner;
  }
  // Closes the window and its children; their handles are no windows any more.
  void Close(WindowHandle handle) {
    std::erase_if(windows_,
                  [&](const Window& w) { return w.handle == handle || w.parent == handle; });
    if (foreground_ == handle) foreground_ = 0;
  }
  void Activate(WindowHandle handle) { foreground_ = handle; }
  // The window's style, owner and cloak, and what its program does.
  void SetFacts(WindowHandle handle, const WindowFacts& facts) { Mutable(handle)->facts = facts; }
  void SetProgram(WindowHandle handle, Program program) { Mutable(handle)->program = program; }
  void SetProgramFile(WindowHandle handle, const std::string& file) {
    Mutable(handle)->program_file = file;
  }
  // A hung program answers again: it carries out what it was asked meanwhile.
  void Answer(WindowHandle handle) {
    Window* w = Mutable(handle);
    w->program = Program::kObeys;
    for (const bool show : std::exchange(w->asked, {})) {
      if (show) {
        ShowNow(handle);
      } else {
        HideNow(handle);
      }
    }
  }
  // The top-level windows among `handles`, top first.
  std::vector<WindowHandle> ZOrder(const std::vector<WindowHandle>& handles) const {
    std::vector<WindowHandle> order;
    for (const Window& w : windows_) {
      if (w.parent == 0 && std::find(handles.begin(), handles.end(), w.handle) != handles.end()) {
        order.push_back(w.handle);
      }
    }
    return order;
  }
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
  WindowFacts Facts(WindowHandle window) override {
    const Window* w = Find(window);
    return w == nullptr ? WindowFacts() : w->facts;
  }
  void Show(WindowHandle window) override {
    shows.push_back(window);
    Window* w = Mutable(window);
    if (w == nullptr) {
      ++failed_calls;
    } else if (w->program == Program::kHung) {
      w->asked.push_back(true);
    } else if (w->program != Program::kHigherRights) {
      ShowNow(window);
    }
  }
  void Hide(WindowHandle window) override {
    hides.push_back(window);
    if (journal_lists && !journal_lists(window)) ++hidden_unjournaled;
    Window* w = Mutable(window);
    if (w == nullptr) {
      ++failed_calls;
    } else if (w->program == Program::kHung) {
      w->asked.push_back(false);
    } else if (w->program == Program::kObeys) {
      HideNow(window);
    }
  }
  bool Settle(WindowHandle window) override {
    settled.push_back(window);
    const Window* w = Find(window);
    return w == nullptr || w->program != Program::kHung;
  }
  bool HigherRights(WindowHandle window) override {
    const Window* w = Find(window);
    return w != nullptr && w->program == Program::kHigherRights;
  }
  void Stack(const std::vector<WindowHandle>& top_first) override {
    stacked.push_back(top_first);
    for (std::size_t i = 1; i < top_first.size(); ++i) {
      auto it = Position(top_first[i]);
      if (it == windows_.end() || Find(top_first[i - 1]) == nullptr) continue;
      const Window moved = *it;
      windows_.erase(it);
      windows_.insert(Position(top_first[i - 1]) + 1, moved);
    }
  }
  WindowHandle Foreground() override { return foreground_; }
  void SetForeground(WindowHandle window) override {
    if (Find(window) == nullptr) {
      ++failed_calls;
      return;
    }
    foreground_ = window;
    ToTop(window);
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
  std::string ProgramFile(WindowHandle window) override {
    const Window* w = Find(window);
    return w == nullptr ? std::string() : w->program_file;
  }

  std::vector<WindowHandle> shows;  // the handles of every Show and Hide call, in order
  std::vector<WindowHandle> hides;
  std::vector<WindowHandle> settled;               // every Settle call
  std::vector<std::vector<WindowHandle>> stacked;  // every Stack call
  int failed_calls = 0;                            // calls on handles that are no windows
  bool full_screen = false;                        // a full-screen window is in front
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
  Window& Add(WindowHandle handle, const std::string& class_name, bool visible,
              WindowHandle parent) {
    Window& w = windows_.emplace_back();
    w.handle = handle;
    w.class_name = class_name;
    w.visible = visible;
    w.parent = parent;
    return w;
  }
  void ShowNow(WindowHandle window) {
    Mutable(window)->visible = true;
    ToTop(window);
  }
  void HideNow(WindowHandle window) {
    Mutable(window)->visible = false;
    if (window == foreground_) ActivateNext();
  }
  void ToTop(WindowHandle window) {
    auto it = Position(window);
    const Window moved = *it;
    windows_.erase(it);
    windows_.insert(windows_.begin(), moved);
  }
  // The window manager activates the topmost visible window and moves it to the top.
  void ActivateNext() {
    foreground_ = 0;
    auto it = std::find_if(windows_.begin(), windows_.end(),
                           [](const Window& w) { return w.parent == 0 && w.visible; });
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
