// The page "选项": the option boxes, the program's own hotkey, and where to find us.
#pragma once

#include "page.h"
#include "page_context.h"

namespace tavik::win32 {

class OptionsPage final : public Page {
 public:
  explicit OptionsPage(PageContext& context);
  ~OptionsPage() override;
  OptionsPage(const OptionsPage&) = delete;
  OptionsPage& operator=(const OptionsPage&) = delete;
  // Fills the program's hotkey field from the hotkey list.
  void ShowActionHotkey();
  // Shows the options as the core holds them.
  void ShowOptions();

 private:
  void Created() override;
  void LaidOut(UINT dpi) override;

  PageContext& context_;
  HBITMAP banner_ = nullptr;  // Image2's picture, drawn at the page's DPI
};

}  // namespace tavik::win32
