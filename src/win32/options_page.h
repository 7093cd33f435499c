// The page "选项": the option boxes, the program's own hotkey, and where to find us.
#pragma once

#include "page.h"
#include "page_context.h"

namespace tavik::win32 {

class OptionsPage final : public Page {
 public:
  explicit OptionsPage(PageContext& context);
  // Fills the program's hotkey field from the hotkey list.
  void ShowActionHotkey();
  // Shows the options as the core holds them.
  void ShowOptions();

 private:
  void Created() override;

  PageContext& context_;
};

}  // namespace tavik::win32
