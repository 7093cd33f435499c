// The page "收藏夹": short names for files, folders and web addresses.
#pragma once

#include "page.h"
#include "page_context.h"
#include "report_view.h"

namespace tavik::win32 {

class FavouritesPage final : public Page {
 public:
  explicit FavouritesPage(PageContext& context);
  void ShowList() { list_.Show(context_.form.ListView2, false); }

 private:
  void Created() override;

  PageContext& context_;
  ReportView list_;
};

}  // namespace tavik::win32
