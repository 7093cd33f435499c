// The reminder page's handlers and the one-second tick that fires due reminders. The main window
// owns the list (ListView3) and routes the page's events and its one-second timer here.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/page_index.h"
#include "base/report_list.h"
#include "base/second_ticks.h"
#include "ports/clock.h"
#include "ports/dialogs.h"
#include "ports/locale.h"
#include "ports/reminder_window.h"
#include "ports/shell.h"
#include "ports/time.h"
#include "reminders/time_text.h"

namespace tavik {

inline constexpr char kFillInMessageOrProgram[] = "请添写提示内容或执行程序";

struct ReminderPorts {
  LocalClock& time;
  LocaleSettings& locale;
  Dialogs& dialogs;
  InformationBox& information;
  ReminderWindow& window;
  Shell& shell;
  DesktopClock& clock;
};

class ReminderList {
 public:
  ReminderList(ReportList& list, const ReminderPorts& ports);

  // "添加": adds a reminder at the time picker's value with the texts of the period box, the
  // repeat box, the message and the program edits, unchanged. Both the message and the program
  // empty: the message "请添写提示内容或执行程序", nothing added.
  void SpeedButton5Click(const std::string& period, const std::string& repeat,
                         const std::string& message, const std::string& program);
  // "删除" with the selected row, if any.
  void SpeedButton3Click(std::optional<std::size_t> selected);
  // The time text of row `row` was edited in place.
  void SetTimeText(std::size_t row, const std::string& text);
  // The user selected page `page`: on the reminder page Timer1 runs and the time picker is set to
  // now; on any other Timer1 stops. Selecting a page from code does not come here.
  void PageControl1Change(int page);
  // The user changed the time picker, which now shows this time of day. Its date stays the one
  // set when the page was selected; the view shows DateTimePicker1() again afterwards.
  void DateTimePicker1Change(int hour, int minute, int second);
  // Timer1's tick: the current time into NowTimeLabel.
  void Timer1Timer();
  // Timer2's tick, once a second for the program's whole life. `clock_option` is the option
  // "显示时钟". For every second since the previous tick (see SecondTicks): the clock's slide on
  // the full hour, then the scan of the list against that second, firing what is due in the
  // list's order. A time text or repeat count that can't be read ends that second's scan at its
  // row and is reported once, until the cell's text changes.
  void Timer2Timer(bool clock_option);

  // What the view shows.
  bool Timer1Enabled() const { return Timer1Enabled_; }
  const LocalTime& DateTimePicker1() const { return DateTimePicker1_; }
  const std::string& NowTimeLabel() const { return NowTimeLabel_; }

 private:
  // The user's current formats; a scan keeps its own reference, since a tick inside one of its
  // boxes may find the settings changed.
  std::shared_ptr<const TimeTextFormat> Format();
  void ScanSecond(const std::shared_ptr<const TimeTextFormat>& format, const LocalTime& second);
  // What the format reads from the time text of row `row`; read again only when the row's text
  // or the format has changed since the last scan.
  const std::optional<LocalTime>& ParsedTime(const TimeTextFormat& format, std::size_t row);
  bool IsListed(const std::vector<std::string>& cells) const;
  void Fire(const std::vector<std::string>& cells);
  bool HasCell(std::size_t column, const std::string& text) const;
  void ForgetChangedReports();
  // Shows `error` unless `text` has been reported already.
  void Report(std::vector<std::string>& reported, const std::string& text,
              const std::string& error);

  ReportList& list_;
  ReminderPorts ports_;
  SecondTicks ticks_;
  std::shared_ptr<const TimeTextFormat> format_;
  bool Timer1Enabled_ = false;
  LocalTime DateTimePicker1_;
  std::string NowTimeLabel_ = "  ";
  // Unreadable texts already reported, while some row still holds them.
  std::vector<std::string> bad_times_;
  std::vector<std::string> bad_counts_;
  // The time texts the scan has read, by row, under `parsed_format_`: a tick reads only what
  // changed, not every row's text again.
  struct ParsedText {
    bool read = false;
    std::string text;
    std::optional<LocalTime> time;
  };
  std::vector<ParsedText> parsed_;
  std::shared_ptr<const TimeTextFormat> parsed_format_;
};

}  // namespace tavik
