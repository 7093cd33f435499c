#include "hiding/window_hider.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "hiding/hidden_journal.h"

namespace tavik {
namespace {

// A walk stops after this many windows, should the window manager ever hand back a cycle.
constexpr std::size_t kMaxWalk = 1 << 16;
// A chain of owners is followed this far, should it ever go round in a circle.
constexpr int kMaxOwners = 32;
// After this many programs that did not answer within the desktop's short wait, a hide or a
// restore waits for no more of them: those windows are taken as hiding, or showing, later.
constexpr int kMaxUnanswered = 3;

bool Contains(const std::string& text, const std::string& entry) {
  return !entry.empty() && text.find(entry) != std::string::npos;
}

}  // namespace

template <typename Visit>
void WindowHider::WalkTopLevelWindows(Visit visit) {
  WindowHandle window = desktop_.FirstWindow();
  for (std::size_t n = 0; window != 0 && n < kMaxWalk; ++n) {
    visit(window);
    window = desktop_.NextWindow(window);
  }
}

bool WindowHider::SameWindow(const HiddenWindow& window) {
  return window.handle != 0 && desktop_.IsWindow(window.handle) &&
         desktop_.Owner(window.handle) == window.owner &&
         desktop_.ClassName(window.handle) == window.class_name;
}

void WindowHider::RecoverHiddenWindows(FileSystem& files, const std::string& journal_file,
                                       const BootStamp& boot) {
  files_ = &files;
  journal_ = journal_file;
  boot_ = boot;
  std::string text;
  if (files.Read(journal_, text)) return;  // no journal: nothing was left hidden
  const std::optional<HiddenJournal> left = ParseHiddenJournal(text);
  // A journal of another run of Windows names windows that are gone: it is deleted unread.
  if (left && SameBoot(left->boot, boot_)) {
    for (const HiddenWindow& window : left->windows) {
      // A handle of a window that has closed may have been given to another window since: only
      // a window of the same process and class is taken for the one that was hidden.
      if (window.handle != main_window_ && SameWindow(window)) desktop_.Show(window.handle);
    }
  }
  SyncJournal();
}

WindowKind WindowHider::KindOfWindow(WindowHandle window, const std::string& class_name) {
  if (window == main_window_) return WindowKind::kMain;
  if (window == clock_window_) return WindowKind::kClock;
  return KindOf(class_name, desktop_.Facts(window));
}

bool WindowHider::Takes(WindowHandle window, const std::string& class_name, int mode) {
  switch (RuleFor(KindOfWindow(window, class_name), mode)) {
    case Take::kYes:
      return true;
    case Take::kIfTaskbarOption:
      return options_.ShellTrayCheckBox;
    case Take::kIfDesktopOption:
      return options_.ProgCheckBox;
    case Take::kWithOwner: {
      // A dialog or a palette goes with the window that owns it (at the end of the chain), so
      // that hide all neither leaves it behind nor takes it from a window that stays.
      WindowHandle owner = desktop_.Facts(window).owner_window;
      int depth = 0;
      for (; depth < kMaxOwners; ++depth) {
        const WindowHandle next = desktop_.Facts(owner).owner_window;
        if (next == 0) break;
        owner = next;
      }
      // The program's own boxes go as the program goes: hide all spares the main window, but
      // takes it off the screen with "全隐藏时隐藏本程序", and a box left behind, or hidden with
      // its minimised owner and never shown again, would hold the program in its loop unseen.
      if (owner == main_window_ && mode == 0) return options_.AppHideCheckBox;
      // The chain's end is owned by nobody, so this asks once more at most.
      if (depth < kMaxOwners && desktop_.IsVisible(owner)) {
        return Takes(owner, desktop_.ClassName(owner), mode);
      }
      // Its owner is not on screen (a program's hidden window): it stands for itself.
      WindowFacts alone = desktop_.Facts(window);
      alone.owner_window = 0;
      return RuleFor(KindOf(class_name, alone), mode) == Take::kYes;
    }
    case Take::kNo:
      break;
  }
  return false;
}

void WindowHider::Remember(WindowHandle window, std::string class_name, int mode) {
  HeldWindow held;
  held.handle = window;
  held.owner = desktop_.Owner(window);
  held.class_name = std::move(class_name);
  held.mode = mode;
  held.hide = hides_;
  hidden_.push_back(std::move(held));
}

void WindowHider::SyncJournal() {
  if (files_ == nullptr) return;
  if (hidden_.empty()) {
    files_->Remove(journal_);
    return;
  }
  // A journal that can't be written does not keep the windows from hiding: the program still
  // shows them at its end.
  const std::vector<HiddenWindow> windows(hidden_.begin(), hidden_.end());
  files_->Replace(journal_, FormatHiddenJournal({boot_, windows}));
}

void WindowHider::HiddenChanged() {
  if (hidden_changed) hidden_changed();
}

void WindowHider::HideFound(WindowHandle window) {
  if (window == main_window_) {
    presence_.MainWindowHidden();
  } else {
    desktop_.Hide(window);
  }
}

void WindowHider::HideWindows(int mode) {
  const WindowHandle foreground = desktop_.Foreground();
  LastForeground_ = {foreground, desktop_.Owner(foreground), desktop_.ClassName(foreground)};
  ++hides_;
  const std::size_t first_new = hidden_.size();

  if (mode == 1) {
    const WindowHandle active = desktop_.Foreground();
    std::string class_name = desktop_.ClassName(active);
    // The desktop or a taskbar in front is nothing to hide, whatever the options say.
    if (active != 0 && desktop_.IsVisible(active) && Takes(active, class_name, mode)) {
      Remember(active, std::move(class_name), mode);
    }
  } else if (mode == 0 || mode == 2 || mode == 3) {
    // The windows are found first and hidden afterwards: hiding the active window activates
    // another one, which moves up in z-order and would escape a walk that hides as it goes.
    WalkTopLevelWindows([&](WindowHandle window) {
      if (!desktop_.IsVisible(window)) return;
      std::string class_name = desktop_.ClassName(window);
      if (!Takes(window, class_name, mode)) return;
      if (mode == 2) {
        const std::string title = desktop_.Title(window);
        for (const std::string& entry : ListBox1) {
          if (Contains(title, entry)) Remember(window, class_name, mode);
        }
      } else if (mode == 3) {
        for (const std::string& entry : ListBox2) {
          if (Contains(class_name, entry)) Remember(window, class_name, mode);
        }
      } else {
        Remember(window, std::move(class_name), mode);
      }
    });
    if (mode == 0 && options_.TrayHideCheckBox) {
      const WindowHandle taskbar = desktop_.FindTopLevel(kTaskbarClass);
      const WindowHandle notify_area =
          taskbar == 0 ? 0 : desktop_.FindChild(taskbar, kNotifyAreaClass);
      if (notify_area != 0) Remember(notify_area, desktop_.ClassName(notify_area), mode);
    }
  }

  // Every window is in the journal before it is hidden.
  if (hidden_.size() > first_new) SyncJournal();
  const std::vector<HeldWindow> found(hidden_.begin() + static_cast<std::ptrdiff_t>(first_new),
                                      hidden_.end());
  for (const HeldWindow& window : found) HideFound(window.handle);
  const std::vector<StayedWindow> stayed = ForgetStayed(first_new);

  if (mode == 0 && options_.AppHideCheckBox) {
    presence_.MinimiseProgram();
    program_hidden_ = true;
  }
  if (!found.empty()) HiddenChanged();
  // Last: the box runs a nested message loop, in which a press may restore.
  ReportStayed(stayed);
}

std::vector<StayedWindow> WindowHider::ForgetStayed(std::size_t first) {
  std::vector<StayedWindow> stayed;
  std::vector<WindowHandle> gone;  // the handles of the windows that stayed
  int unanswered = 0;
  // Bottom first: a program answers after it has carried out every hide sent to it before, so
  // once its lowest window is settled the others of that program are, too, and need no asking.
  for (std::size_t i = hidden_.size(); i-- > first;) {
    HeldWindow& window = hidden_[i];
    if (window.handle == main_window_ || !desktop_.IsVisible(window.handle)) continue;
    if (std::find(gone.begin(), gone.end(), window.handle) != gone.end()) continue;
    // A program that does not answer carries the hide out when it does: its window is kept.
    // After a few of them the others are not waited for either. A window of a program with
    // higher rights got no hide at all.
    const bool higher_rights = desktop_.HigherRights(window.handle);
    if (!higher_rights && (unanswered >= kMaxUnanswered || !desktop_.Settle(window.handle))) {
      ++unanswered;
      window.pending = true;
      continue;
    }
    if (!desktop_.IsVisible(window.handle)) continue;
    gone.push_back(window.handle);
    stayed.insert(stayed.begin(), {Label(window.handle), higher_rights});  // top first
  }
  if (gone.empty()) return stayed;
  std::erase_if(hidden_, [&](const HeldWindow& window) {
    return std::find(gone.begin(), gone.end(), window.handle) != gone.end();
  });
  SyncJournal();
  return stayed;
}

void WindowHider::ReportStayed(const std::vector<StayedWindow>& stayed) {
  if (stayed.empty() || std::exchange(stayed_reported_, true)) return;
  dialogs_.ShowMessage(StayedMessage(stayed));
}

std::string WindowHider::Label(WindowHandle window) {
  return WindowLabel(desktop_.Title(window), desktop_.ProgramFile(window));
}

void WindowHider::ShowRemembered(bool main) {
  const std::vector<HeldWindow> windows = std::exchange(hidden_, {});
  program_hidden_ = false;
  // Bottom first: each window shown comes up above those shown before it, and the last one,
  // which was on top, ends on top. None is activated on the way.
  std::vector<WindowHandle> shown;  // top first
  bool main_back = false;
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    const HeldWindow& window = *it;
    if (window.handle == main_window_) {
      main_back = true;
      continue;
    }
    if (std::find(shown.begin(), shown.end(), window.handle) != shown.end()) continue;
    // A window that has closed, whose handle another window has now, or that is on screen again
    // is passed over. One whose program had not answered at the hide may still be on screen
    // with the hide to come: it is shown after it.
    if (!SameWindow(window) || (!window.pending && desktop_.IsVisible(window.handle))) continue;
    desktop_.Show(window.handle);
    shown.insert(shown.begin(), window.handle);
  }
  // Once the shows have landed, one pass puts them in their order, whatever order the programs
  // carried them out in. The top window's show was asked last: once it is on screen, its
  // program's others are too.
  int unanswered = 0;
  for (const WindowHandle window : shown) {
    if (unanswered >= kMaxUnanswered || desktop_.IsVisible(window)) continue;
    if (!desktop_.Settle(window)) ++unanswered;
  }
  if (shown.size() > 1) desktop_.Stack(shown);
  SyncJournal();
  if (main && main_back) presence_.MainWindowBack();
  if (!windows.empty()) HiddenChanged();
}

void WindowHider::ShowAllHidden() {
  ShowRemembered(false);
}

void WindowHider::RestoreWindows() {
  ShowRemembered(true);
  if (options_.AppHideCheckBox) presence_.ProgramBack();
  if (SameWindow(LastForeground_)) desktop_.SetForeground(LastForeground_.handle);
}

bool WindowHider::Holds(int mode) const {
  if (mode == 0 && program_hidden_ && presence_.ProgramHidden()) return true;
  return std::any_of(hidden_.begin(), hidden_.end(),
                     [mode](const HeldWindow& window) { return window.mode == mode; });
}

void WindowHider::ShowHiddenWindow(WindowHandle handle) {
  const auto found = std::find_if(hidden_.begin(), hidden_.end(), [handle](const HeldWindow& held) {
    return held.handle == handle;
  });
  if (found == hidden_.end()) return;
  const HeldWindow window = *found;
  std::erase_if(hidden_, [handle](const HeldWindow& held) { return held.handle == handle; });
  if (handle == main_window_) {
    presence_.MainWindowBack();
  } else if (SameWindow(window) && (window.pending || !desktop_.IsVisible(handle))) {
    desktop_.Show(handle);
    desktop_.Settle(handle);
    desktop_.SetForeground(handle);
  }
  SyncJournal();
  HiddenChanged();
}

std::size_t WindowHider::HiddenWindowCount() const {
  std::vector<WindowHandle> distinct;
  for (const HeldWindow& window : hidden_) {
    if (std::find(distinct.begin(), distinct.end(), window.handle) == distinct.end()) {
      distinct.push_back(window.handle);
    }
  }
  return distinct.size();
}

std::vector<HiddenItem> WindowHider::HiddenItems() {
  std::vector<const HeldWindow*> order;
  for (const HeldWindow& window : hidden_) order.push_back(&window);
  // The table holds the hides in their order, each one's windows top first.
  std::stable_sort(order.begin(), order.end(),
                   [](const HeldWindow* a, const HeldWindow* b) { return a->hide > b->hide; });
  std::vector<HiddenItem> items;
  for (const HeldWindow* window : order) {
    const auto listed = std::find_if(items.begin(), items.end(), [&](const HiddenItem& item) {
      return item.handle == window->handle;
    });
    if (listed == items.end()) {
      items.push_back({window->handle, MenuItemText(Label(window->handle))});
    }
  }
  return items;
}

std::vector<std::string> WindowHider::ComboBox3DropDown() {
  std::vector<std::string> classes;
  WalkTopLevelWindows([&](WindowHandle window) {
    std::string class_name = desktop_.ClassName(window);
    if (!desktop_.IsVisible(window)) return;
    for (const std::string& listed : classes) {
      if (SameIgnoringCase(listed, class_name)) return;
    }
    classes.push_back(std::move(class_name));
  });
  return classes;
}

}  // namespace tavik
