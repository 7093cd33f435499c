// The fixture of the window-hiding scenarios: the program started, helper processes with windows
// of chosen classes and titles (window_maker), the journal of hidden windows read back.
//
// Hide-all hides every visible top-level window on the display, Wine's own ones too: each
// scenario notes the windows that were on screen before it and shows any of them that a failed
// step left hidden.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scenario.h"

namespace scenario {

inline constexpr char kJournal[] = "HiddenWindows.txt";

inline bool AllVisible(const std::vector<HWND>& windows) {
  return std::all_of(windows.begin(), windows.end(), [](HWND hwnd) { return Visible(hwnd); });
}

inline bool NoneVisible(const std::vector<HWND>& windows) {
  return std::none_of(windows.begin(), windows.end(), [](HWND hwnd) { return Visible(hwnd); });
}

class HidingScenario : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    shown_before_ = VisibleTopWindows();
    main_ = Start(program_);
    ASSERT_NE(main_, nullptr);
  }

  void TearDown() override {
    if (program_ && !program_->Exited()) CloseWithButton(*program_, main_);
    for (HWND hwnd : shown_before_) {
      if (IsWindow(hwnd) && !IsWindowVisible(hwnd)) ShowWindow(hwnd, SW_SHOWNA);
    }
    makers_.clear();
  }

  // Opens a window for each "CLASS|TITLE" ("!CLASS|TITLE": never shown; '~', '^', '%' before
  // it: as window_maker.cpp says) in a new helper process and returns them in that order; with
  // `hang`, the helper stops answering then.
  std::vector<HWND> MakeWindows(const std::vector<std::string>& specs, bool hang = false) {
    std::vector<std::string> args = specs;
    if (hang) args.push_back("--hang");
    makers_.push_back(std::make_unique<Program>(E2E_WINDOW_MAKER_EXE, args));
    const DWORD pid = makers_.back()->Pid();
    std::vector<HWND> windows;
    for (std::string spec : specs) {
      const bool shown = spec[0] != '!';
      if (std::string_view("!~^%").find(spec[0]) != std::string_view::npos) spec.erase(0, 1);
      const std::size_t bar = spec.find('|');
      HWND found = nullptr;
      EXPECT_TRUE(WaitUntil([&] {
        found = FindTopWindow(pid, spec.substr(0, bar), spec.substr(bar + 1));
        return found != nullptr && Visible(found) == shown;
      })) << spec;
      windows.push_back(found);
    }
    EXPECT_TRUE(WaitStill());
    return windows;
  }

  // Ctrl and the key, as the hide actions' hotkeys are at first.
  static void Press(WORD vk) { PressKeys({VK_CONTROL, vk}); }

  // The handles in the journal of hidden windows, one for each slot; none without the file.
  std::vector<std::string> Journal() const {
    std::vector<std::string> handles;
    if (!FileExists(DataFile(kJournal))) return handles;
    const std::string text = ReadFileBytes(DataFile(kJournal));
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      const std::string line = text.substr(start, end - start);
      // A window's line starts with its handle; the first two lines name the format and the boot.
      const std::string first = line.substr(0, line.find('\t'));
      if (!first.empty() && first.find_first_not_of("0123456789") == std::string::npos) {
        handles.push_back(first);
      }
      start = end + 1;
    }
    return handles;
  }
  static std::string Handle(HWND hwnd) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(hwnd));
  }
  // The journal's windows by class and title, for a failure's message.
  std::string Hidden() const {
    std::string text;
    for (const std::string& handle : Journal()) {
      HWND hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::stoull(handle)));
      text.append(ClassName(hwnd)).append(" \"").append(WindowTitle(hwnd)).append("\"; ");
    }
    return text;
  }
  std::ptrdiff_t Slots(HWND hwnd) const {
    const auto handles = Journal();
    return std::count(handles.begin(), handles.end(), Handle(hwnd));
  }

  void ExpectMessage(const std::string& text) {
    HWND box = WaitMessageBox(program_->Pid());
    ASSERT_NE(box, nullptr) << "no message box; expected " << text;
    EXPECT_EQ(MessageBoxText(box), text);
    ASSERT_TRUE(AnswerOk(box));
  }

  void Screenshot(const char* name) {
    const char* shots = std::getenv("TAVIK_SCREENSHOTS");
    if (shots == nullptr) return;
    RedrawWindow(main_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(SaveWindowBmp(main_, Widen(ToWindowsPath(shots) + "\\" + name + ".bmp")));
  }

  std::unique_ptr<Program> program_;
  HWND main_ = nullptr;
  std::vector<HWND> shown_before_;
  std::vector<std::unique_ptr<Program>> makers_;
};

}  // namespace scenario
