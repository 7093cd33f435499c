#include "hiding/window_hider.h"

#include <system_error>
#include <utility>

#include "hiding/hidden_journal.h"

namespace tavik {
namespace {

// A walk stops after this many windows, should the window manager ever hand back a cycle.
constexpr std::size_t kMaxWalk = 1 << 16;

// Reads the character at `i` and moves past it. A byte that starts no valid UTF-8 sequence
// stands for itself, as a value beyond the Unicode range.
char32_t NextChar(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  const char32_t invalid = 0x110000 + lead;
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return invalid;
  }
  char32_t c = length == 1 ? lead : (lead & (0x7Fu >> length));
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return invalid;
    }
    c = (c << 6) | (byte(i + k) & 0x3Fu);
  }
  i += length;
  return c;
}

char32_t FoldCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;     // À-Þ but ×
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;  // Greek Α-Ω
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // Cyrillic А-Я
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;                // Cyrillic Ѐ-Џ
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;              // full-width Ａ-Ｚ
  return c;
}

bool Contains(const std::string& text, const std::string& entry) {
  return !entry.empty() && text.find(entry) != std::string::npos;
}

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (FoldCase(NextChar(a, i)) != FoldCase(NextChar(b, j))) return false;
  }
  return i == a.size() && j == b.size();
}

template <typename Visit>
void WindowHider::WalkTopLevelWindows(Visit visit) {
  WindowHandle window = desktop_.FirstWindow();
  for (std::size_t n = 0; window != 0 && n < kMaxWalk; ++n) {
    visit(window);
    window = desktop_.NextWindow(window);
  }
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
      if (window.handle == main_window_ || !desktop_.IsWindow(window.handle)) continue;
      if (desktop_.Owner(window.handle) != window.owner ||
          desktop_.ClassName(window.handle) != window.class_name) {
        continue;
      }
      desktop_.Show(window.handle);
    }
  }
  SyncJournal();
}

void WindowHider::Remember(WindowHandle window, std::string class_name) {
  hidden_.push_back({window, desktop_.Owner(window), std::move(class_name)});
}

void WindowHider::SyncJournal() {
  if (files_ == nullptr) return;
  if (hidden_.empty()) {
    files_->Remove(journal_);
    return;
  }
  // A journal that can't be written does not keep the windows from hiding: the program still
  // shows them at its end.
  files_->Replace(journal_, FormatHiddenJournal({boot_, hidden_}));
}

void WindowHider::HideFound(WindowHandle window) {
  if (window == main_window_) {
    presence_.MainWindowHidden();
  } else {
    desktop_.Hide(window);
  }
}

void WindowHider::HideWindow(WindowHandle window) {
  Remember(window, desktop_.ClassName(window));
  SyncJournal();
  HideFound(window);
}

void WindowHider::HideWindows(int mode) {
  LastForeground_ = desktop_.Foreground();
  const std::size_t first_new = hidden_.size();

  if (mode == 1) {
    const WindowHandle active = desktop_.Foreground();
    if (active == 0) return;
    Remember(active, desktop_.ClassName(active));
  } else if (mode == 0 || mode == 2 || mode == 3) {
    // The windows are found first and hidden afterwards: hiding the active window activates
    // another one, which moves up in z-order and would escape a walk that hides as it goes.
    WalkTopLevelWindows([&](WindowHandle window) {
      if (!desktop_.IsVisible(window)) return;
      std::string class_name = desktop_.ClassName(window);
      if (mode == 2) {
        const std::string title = desktop_.Title(window);
        for (const std::string& entry : ListBox1) {
          if (Contains(title, entry)) Remember(window, class_name);
        }
      } else if (mode == 3) {
        for (const std::string& entry : ListBox2) {
          if (Contains(class_name, entry)) Remember(window, class_name);
        }
      } else {
        if (class_name == kTaskbarClass && !options_.ShellTrayCheckBox) return;
        if (class_name == kDesktopClass && !options_.ProgCheckBox) return;
        if (window == main_window_) return;
        Remember(window, std::move(class_name));
      }
    });
    if (mode == 0 && options_.TrayHideCheckBox) {
      const WindowHandle taskbar = desktop_.FindTopLevel(kTaskbarClass);
      const WindowHandle notify_area =
          taskbar == 0 ? 0 : desktop_.FindChild(taskbar, kNotifyAreaClass);
      if (notify_area != 0) Remember(notify_area, desktop_.ClassName(notify_area));
    }
  }

  // Every window is in the journal before it is hidden.
  if (hidden_.size() > first_new) SyncJournal();
  const std::vector<HiddenWindow> found(hidden_.begin() + static_cast<std::ptrdiff_t>(first_new),
                                        hidden_.end());
  for (const HiddenWindow& window : found) HideFound(window.handle);

  if (mode == 0 && options_.AppHideCheckBox) {
    presence_.MinimiseProgram();
  }
}

void WindowHider::ShowRemembered(bool main) {
  const std::vector<HiddenWindow> windows = std::exchange(hidden_, {});
  // A window that closed while hidden is passed over by the desktop.
  for (const HiddenWindow& window : windows) {
    if (window.handle != main_window_) {
      desktop_.Show(window.handle);
    } else if (main) {
      presence_.MainWindowBack();
    }
  }
  SyncJournal();
}

void WindowHider::ShowAllHidden() {
  ShowRemembered(false);
}

void WindowHider::RestoreWindows() {
  ShowRemembered(true);
  if (options_.AppHideCheckBox) presence_.ProgramBack();
  if (LastForeground_ != 0) desktop_.SetForeground(LastForeground_);
}

void WindowHider::AddEntry(std::vector<std::string>& list, const std::string& text) {
  if (text.empty()) return;
  for (const std::string& entry : list) {
    if (SameIgnoringCase(entry, text)) {
      dialogs_.ShowMessage(kAlreadyAdded);
      return;
    }
  }
  list.push_back(text);
  ListsChanged();
}

void WindowHider::RemoveEntry(std::vector<std::string>& list, std::optional<std::size_t> selected) {
  if (!selected || *selected >= list.size()) return;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(*selected));
  ListsChanged();
}

void WindowHider::ListsChanged() {
  if (lists_changed) lists_changed();
}

void WindowHider::AddTitleBtnClick(const std::string& text) {
  AddEntry(ListBox1, text);
}

void WindowHider::DelTitleBtnClick(std::optional<std::size_t> selected) {
  RemoveEntry(ListBox1, selected);
}

void WindowHider::AddClassBtnClick(const std::string& text) {
  AddEntry(ListBox2, text);
}

void WindowHider::DelClassBtnClick(std::optional<std::size_t> selected) {
  RemoveEntry(ListBox2, selected);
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
