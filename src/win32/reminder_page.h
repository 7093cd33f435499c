// The page "定时提醒": the reminder list and the fields of a new reminder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "page.h"
#include "page_context.h"
#include "report_view.h"

namespace tavik::win32 {

class ReminderPage final : public Page {
 public:
  explicit ReminderPage(PageContext& context);
  // Shows the reminder list as the core holds it; the selected row stays selected.
  void ShowList();
  // Shows the list again if the core's rows are no longer those shown. The one-second tick
  // calls this: the boxes of the reminders it fires let the user work on the list meanwhile.
  void Refresh();

  void Selected() override;
  void Deselected() override;

 private:
  void Created() override;
  // The time picker shows the core's DateTimePicker1.
  void ShowPicker();
  // Timer1 runs while the core says so.
  void FollowTimer1();
  // LVN_ENDLABELEDIT: the user's new time text goes into the row that was being edited.
  bool EndLabelEdit(const NMLVDISPINFOW& info);

  PageContext& context_;
  ReportView list_;
  // The cells of the rows as the view shows them.
  std::vector<std::vector<std::string>> shown_;
  // The cells of the row whose time text is being edited in place, as they were at the start.
  std::optional<std::vector<std::string>> editing_;
  // The full path last chosen with the program dialog, where it opens next time.
  std::string last_program_;
  bool setting_picker_ = false;
};

}  // namespace tavik::win32
