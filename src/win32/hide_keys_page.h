// The page "隐藏键设置": the hotkeys of the four hide actions, the title and class lists.
#pragma once

#include <cstddef>
#include <optional>

#include "page.h"
#include "page_context.h"

namespace tavik::win32 {

class HideKeysPage final : public Page {
 public:
  explicit HideKeysPage(PageContext& context);
  // Fills the four hotkey fields from the hotkey list.
  void ShowActionHotkeys();
  // Shows the title and class lists of the window hiding.
  void ShowLists();

 private:
  void Created() override;
  std::optional<std::size_t> SelectedEntry(int list) const;

  PageContext& context_;
};

}  // namespace tavik::win32
