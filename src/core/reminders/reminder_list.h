// The reminder page's handlers and the one-second tick that fires due reminders. The main window
// owns the list (ListView3) and routes the page's events and its one-second timer here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/page_index.h"
#include "base/report_list.h"
#include "base/second_ticks.h"
#include "ports/dialogs.h"
#include "ports/locale.h"
#include "ports/reminder_window.h"
#include "ports/shell.h"
#include "ports/time.h"
#include "reminders/time_text.h"

namespace tavik {

inline constexpr char kFillInMessageOrProgram[] = "请添写提示内容或执行程序";
// Above the message of a reminder that fell due while the program could not fire it, with the
// time text of when it was due.
inline constexpr char kMissedBefore[] = "错过的提醒（应在 ";
inline constexpr char kMissedAfter[] = "）";

// The time texts of the list that are to be written anew in today's formats, as they go into the
// list's file: those that only another format reads.
struct TimeTextRewrite {
  std::vector<std::pair<std::size_t, std::string>> texts;  // row, its time text in today's formats
  LocaleFormats formats;                                   // today's
};

struct ReminderPorts {
  LocalClock& time;
  LocaleSettings& locale;
  Dialogs& dialogs;
  InformationBox& information;
  ReminderWindow& window;
  Shell& shell;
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
  // The program starts: the ticks stand for the seconds from now on.
  void BeginTicks() { ticks_.Begin(ports_.time.Now()); }
  // Which seconds a tick at the current time stands for: those due now, and a gap it jumped
  // over (sleep, a clock set forward, a stall).
  TickSeconds Advance() { return ticks_.Advance(ports_.time.Now()); }
  // The scan of a tick. Every row that falls due in the seconds due now fires, oldest second
  // first and in the list's order within a second; then every row that fell due in the gap
  // fires once, the oldest first, its box saying when it was due. A row fires at most once for
  // a due second, also when the clock went back and the second comes again. A time text or
  // repeat count that can't be read is reported once, until the cell's text changes, and the
  // scan goes on with the next row.
  void Scan(const TickSeconds& seconds);
  // The second of the next tick after `now`: the next second at which a row can fall due, or an
  // unreadable time text waits to be reported, the next full hour when `clock_option` is on, an
  // hour on at the latest; the next second while the page shows the current time.
  std::int64_t NextTick(const LocalTime& now, bool clock_option);

  // The formats the list's file was written in; nullopt while they are not known. A time text
  // that today's formats can't read is read with them (see TimeTextReader).
  const std::optional<LocaleFormats>& ListFormats() const { return list_formats_; }
  void SetListFormats(const std::optional<LocaleFormats>& formats);
  // What the list shows of row `row`'s time: its text, or for a text that only another format
  // reads, the time in today's formats. The cell keeps its text until the list is written.
  std::string ShownTimeText(std::size_t row);
  // Before the list is written: which time texts go into the file in today's formats.
  TimeTextRewrite TimeTextsForWriting();
  // The list with those texts in place, as its file is to hold it.
  ReportList Rewritten(const TimeTextRewrite& rewrite) const;
  // The file now holds the list with those texts in today's formats: the rows take them, and the
  // list's formats are today's (none for an empty list).
  void TimeTextsWritten(const TimeTextRewrite& rewrite);

  // What the view shows.
  bool Timer1Enabled() const { return Timer1Enabled_; }
  const LocalTime& DateTimePicker1() const { return DateTimePicker1_; }
  const std::string& NowTimeLabel() const { return NowTimeLabel_; }

 private:
  // A reminder to fire, or a report to show: they take their turn, one box at a time.
  struct Firing {
    std::vector<std::string> cells;  // the row; empty for a report
    std::optional<LocalTime> missed;  // a missed one: when it was due
    std::string report;               // a report's text
  };

  // What a time text of the row holds, as the scan has read it.
  struct ParsedText {
    bool read = false;
    std::string text;
    std::optional<LocalTime> time;
    bool today = true;  // read with today's formats
  };

  // The user's current formats, and the list's; a scan keeps its own reference, since a tick
  // inside one of its boxes may find the settings changed.
  std::shared_ptr<const TimeTextReader> Format();
  // What the reader reads from the time text of row `row`; read again only when the row's text
  // or the formats have changed since the last scan.
  const ParsedText& ParsedTime(const std::shared_ptr<const TimeTextReader>& format,
                               std::size_t row);
  // Whether the row `cells`, the `twin`th of equal rows, has fired for `second`; notes that it
  // has.
  bool FiredBefore(std::int64_t second, int twin, const std::vector<std::string>& cells);
  // Queues the firings and shows them in turn, unless a box of an earlier one is open: then they
  // follow when it closes.
  void Enqueue(std::vector<Firing> firings);
  void Fire(const Firing& firing);
  bool IsListed(const std::vector<std::string>& cells) const;
  bool HasCell(std::size_t column, const std::string& text) const;
  void ForgetChangedReports();
  // Queues `error` unless `text` has been reported already.
  void Report(std::vector<std::string>& reported, const std::string& text,
              const std::string& error, std::vector<Firing>& firings);

  ReportList& list_;
  ReminderPorts ports_;
  SecondTicks ticks_;
  std::shared_ptr<const TimeTextReader> format_;
  LocaleFormats today_formats_;  // those `format_` was made for
  std::optional<LocaleFormats> list_formats_;
  bool Timer1Enabled_ = false;
  LocalTime DateTimePicker1_;
  std::string NowTimeLabel_ = "  ";
  // Unreadable texts already reported, while some row still holds them.
  std::vector<std::string> bad_times_;
  std::vector<std::string> bad_counts_;
  // The time texts the scan has read, by row, under `parsed_format_`: a tick reads only what
  // changed, not every row's text again.
  std::vector<ParsedText> parsed_;
  std::shared_ptr<const TimeTextReader> parsed_format_;
  // The rows that fired, by due second, kept two days either way of the current time.
  std::set<std::tuple<std::int64_t, int, std::vector<std::string>>> fired_;
  std::deque<Firing> queue_;
  bool firing_ = false;  // a firing's box is open
};

}  // namespace tavik
