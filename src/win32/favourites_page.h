// The page "收藏夹": short names for files, folders and web addresses.
#pragma once

#include "favourites/favourites.h"
#include "page.h"
#include "page_context.h"
#include "report_view.h"

namespace tavik::win32 {

class FavouritesPage final : public Page {
 public:
  explicit FavouritesPage(PageContext& context);
  // Shows the favourites list as the core holds it; the selected row stays selected.
  void ShowList();

 private:
  void Created() override;
  void FilesDropped(const std::vector<std::string>& paths) override;
  // Puts the core's new texts into the path and alias boxes. Setting the path box from here is
  // no change by the user: the combo box sends no CBN_EDITCHANGE for it.
  void ShowBoxes(const FavouriteBoxes& boxes);
  void OpenSelected();

  // The list view asks for Enter, which the dialog keys would otherwise take.
  static LRESULT CALLBACK ListProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                        UINT_PTR id, DWORD_PTR data) noexcept;

  PageContext& context_;
  ReportView list_;
};

}  // namespace tavik::win32
