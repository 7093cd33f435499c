// The page "定时提醒": the reminder list and the fields of a new reminder.
#pragma once

#include "page.h"
#include "page_context.h"
#include "report_view.h"

namespace tavik::win32 {

class ReminderPage final : public Page {
 public:
  explicit ReminderPage(PageContext& context);
  void ShowList() { list_.Show(context_.form.ListView3, false); }

 private:
  void Created() override;

  PageContext& context_;
  ReportView list_;
};

}  // namespace tavik::win32
