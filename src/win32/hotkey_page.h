// The page "热键设置": the hotkey list, its target box and capture field, and its buttons.
#pragma once

#include <functional>

#include "page.h"
#include "page_context.h"
#include "report_view.h"

namespace tavik::win32 {

class HotkeyPage final : public Page {
 public:
  explicit HotkeyPage(PageContext& context);
  // Shows the hotkey list as the core holds it; the selected entry stays selected.
  void ShowList();

 private:
  void Created() override;
  bool ContextMenu(HWND control, std::optional<POINT> at) override;
  void FilesDropped(const std::vector<std::string>& paths) override;
  // Runs a handler of the hotkey list, then shows the list as it now stands.
  void Change(const std::function<void()>& handler);

  PageContext& context_;
  ReportView list_;
};

}  // namespace tavik::win32
