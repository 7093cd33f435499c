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
  // Shows the list again if the core's rows changed since they were shown. The tick calls
  // this: the boxes of the reminders it fires let the user work on the list meanwhile.
  void Refresh();
  // The current time, as the core's NowTimeLabel holds it, while the page is open.
  void ShowNowTime();

  void Selected() override;
  void Deselected() override;

 private:
  void Created() override;
  void FilesDropped(const std::vector<std::string>& paths) override;
  // The time picker shows the core's DateTimePicker1.
  void ShowPicker();
  // LVN_ENDLABELEDIT: the user's new time text goes into the row that was being edited.
  bool EndLabelEdit(const NMLVDISPINFOW& info);

  PageContext& context_;
  ReportView list_;
  // The list's revision that the view shows.
  std::uint64_t shown_revision_ = 0;
  // The cells of the row whose time text is being edited in place, as they were at the start,
  // and the list's revision then.
  std::optional<std::vector<std::string>> editing_;
  std::uint64_t editing_revision_ = 0;
  // The full path last chosen with the program dialog, where it opens next time.
  std::string last_program_;
  bool setting_picker_ = false;
};

}  // namespace tavik::win32
