// The reminder page's handlers and the one-second tick that fires due reminders. The main window
// owns the list (ListView3) and routes the page's events and its one-second timer here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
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
#include "ports/reminder_boxes.h"
#include "ports/reminder_window.h"
#include "ports/shell.h"
#include "ports/time.h"
#include "reminders/kept_reminders.h"
#include "reminders/time_text.h"

namespace tavik {

inline constexpr char kFillInMessageOrProgram[] = "请添写提示内容或执行程序";
// Above the message of a reminder that fell due while the program could not fire it, with the
// time text of when it was due.
inline constexpr char kMissedBefore[] = "错过的提醒（应在 ";
inline constexpr char kMissedAfter[] = "）";
// The mark of a reminder that fires again after "稍后提醒".
inline constexpr char kSnoozedMark[] = "稍后提醒";
// What the box says, before the program, where a reminder's program is not run: a missed firing
// more than a day old, and a firing after "稍后提醒" (the program runs at the first one only).
inline constexpr char kOldMissedNote[] = "错过已超过一天，未运行执行程序：";
inline constexpr char kSnoozedNote[] = "稍后提醒时不运行执行程序：";
// The same where a reminder fired while Windows was logging off or shutting down.
inline constexpr char kSessionEndNote[] = "正在注销或关机，未运行执行程序：";
// A missed firing older than this, in seconds, does not run its program.
inline constexpr std::int64_t kMissedProgramAge = 86400;
// More missed reminders with a box than this, at once, come in one box that lists them all.
inline constexpr std::size_t kMostMissedBoxes = 3;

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
  ReminderBoxes& boxes;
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
  // Whether this copy of the program owns what is kept from run to run (the first copy does):
  // it fires what fell due since the last run and the snoozes kept, and Kept() gives its own.
  // Another copy leaves them to the first: Kept() gives what the settings last held, as they
  // were, and its own snoozes last only this run. Set before Restore.
  void SetKeptOwner(bool owner) { owner_ = owner; }
  // What was kept from the last run, taken back at the start, or read again from the settings:
  // the snoozes of rows that are no longer listed, and those due more than a week ago, are
  // dropped.
  void Restore(const KeptReminders& kept);
  // What outlasts the run. The time of the last run moves on once a minute while the program
  // ticks, at the end and when a session end begins.
  KeptReminders Kept() const;
  // Runs when what Kept() gives has changed: a snooze added or fired, the length chosen, the
  // time of the last run moved on.
  std::function<void()> kept_changed;
  // The list has changed: the snoozes of rows deleted or changed are dropped. A row whose time
  // text only reads the same time in another form (written anew in today's formats) is the same
  // row.
  void ListChanged();

  // The program starts: the ticks stand for the seconds from now on and, for the owner with the
  // time it last ran kept, the first tick for the seconds since then, at most a week back, as
  // missed ones.
  void BeginTicks();
  // Which seconds a tick at the current time stands for: those due now, and a gap it jumped
  // over (sleep, a clock set forward, a stall, the time the program was not running).
  TickSeconds Advance();
  // A session end begins (quiet) or was called off. While quiet the boxes are kept (their port
  // keeps them), no program runs (the box says so), and the program last ran at the second
  // before the session end began: what falls due from then on is missed at the next start.
  void SetQuiet(bool quiet);
  // The program ends: it last ran at the second before now, or during a session end before it
  // began. From now on nothing fires, but while quiet the boxes of what is waiting its turn are
  // kept.
  void EndTicks();
  // The scan of a tick. Every row that falls due in the seconds due now fires, oldest second
  // first and in the list's order within a second, and so does every snooze that has come due;
  // then every row that fell due in the gap fires once, the oldest first, its box saying when it
  // was last due; more than three of these with a box come in one box that lists them all. A
  // row fires at most once for a due second, also when the clock went back and the second comes
  // again. A time text or repeat count that can't be read is reported once, until the cell's
  // text changes, and the scan goes on with the next row.
  void Scan(const TickSeconds& seconds);
  // The second of the next tick after `now`: the next second at which a row or a snooze can fall
  // due, or an unreadable time text waits to be reported, the next full hour when `clock_option`
  // is on, an hour on at the latest; the next second while the page shows the current time, and
  // before the first tick.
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
  // A reminder to fire, the missed ones to list in one box, or a report to show: they take their
  // turn, one box at a time.
  struct Firing {
    enum class Kind { kOnTime, kMissed, kSnoozed, kMissedList, kReport };
    Kind kind = Kind::kOnTime;
    std::vector<std::string> cells;  // the row
    std::int64_t due = 0;            // when it fell due (at first, for a snooze)
    bool run_program = true;         // the row's program opens after the box
    std::string report;              // kReport: the error's text
    std::vector<Firing> missed;      // kMissedList: the missed firings, oldest first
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
  void FireMissedList(const Firing& list);
  // What the firing's box says; it has a box when it has a message or a note.
  ReminderNotice Notice(const Firing& firing);
  static bool HasBox(const ReminderNotice& notice);
  // The user chose "稍后提醒" for `minutes` in the firing's box.
  void SnoozeFor(const Firing& firing, int minutes);
  void KeptChanged();
  // The last second of the run that ends now.
  std::int64_t EndSecond() const;
  // Whether the row `cells` is still listed; `cells` follows a row whose time text was written
  // anew in another form.
  bool FollowRow(std::vector<std::string>& cells);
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
  std::vector<Snooze> snoozes_;
  int snooze_minutes_ = kDefaultSnoozeMinutes;
  std::optional<std::int64_t> last_run_;  // as Kept() gives it
  bool owner_ = true;
  KeptReminders not_owned_;  // what the settings last held, when another copy owns it
  bool quiet_ = false;
  bool ended_ = false;
};

}  // namespace tavik
