// The page "选项": the option boxes, the program's own hotkey, the backup of everything the
// program keeps, and where to find us.
#pragma once

#include <string>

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
  // Where the file dialogs of the backup start: the folder of the last one, or the documents.
  std::string BackupFolder() const;

  PageContext& context_;
  HBITMAP banner_ = nullptr;  // Image2's picture, drawn at the page's DPI
  std::string last_backup_;   // the backup file chosen last
};

}  // namespace tavik::win32
