// The page "隐藏键设置": the hotkeys of the four hide actions, the title and class lists.
#pragma once

#include "page.h"
#include "page_context.h"

namespace tavik::win32 {

class HideKeysPage final : public Page {
 public:
  explicit HideKeysPage(PageContext& context);
  // Fills the four hotkey fields from the hotkey list.
  void ShowActionHotkeys();

 private:
  void Created() override;

  PageContext& context_;
};

}  // namespace tavik::win32
