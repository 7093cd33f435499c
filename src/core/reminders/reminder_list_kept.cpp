// What of the reminders outlasts the run, beside the list: when the program last ran, the
// snoozes, the length last chosen; and the end of the ticks, also at a session end.
#include <algorithm>

#include "base/local_time.h"
#include "reminders/reminder_list.h"
#include "reminders/reminder_rules.h"

namespace tavik {
namespace {

// The time of the last run moves on when the ticks have gone this far past it.
constexpr std::int64_t kLastRunEvery = 60;

}  // namespace

void ReminderList::Restore(const KeptReminders& kept) {
  snooze_minutes_ =
      IsSnoozeLength(kept.snooze_minutes) ? kept.snooze_minutes : kDefaultSnoozeMinutes;
  if (!owner_) {
    not_owned_ = kept;
    return;
  }
  last_run_ = kept.last_run;
  const std::int64_t oldest = WallSeconds(ports_.time.Now()) - SecondTicks::kMaxMissed;
  snoozes_.clear();
  for (Snooze snooze : kept.snoozes) {
    if (snooze.due >= oldest && FollowRow(snooze.cells)) snoozes_.push_back(std::move(snooze));
  }
}

KeptReminders ReminderList::Kept() const {
  if (!owner_) return not_owned_;
  return {last_run_, snooze_minutes_, snoozes_};
}

void ReminderList::ListChanged() {
  std::erase_if(snoozes_, [this](Snooze& snooze) { return !FollowRow(snooze.cells); });
}

void ReminderList::KeptChanged() {
  if (kept_changed) kept_changed();
}

void ReminderList::BeginTicks() {
  const LocalTime now = ports_.time.Now();
  ticks_.Begin(now, owner_ ? last_run_ : std::nullopt);
  // A time kept from the last run moves on at the first tick (what it fired is then this
  // run's); without one, a minute after the start.
  if (!last_run_) last_run_ = WallSeconds(now);
}

TickSeconds ReminderList::Advance() {
  const TickSeconds seconds = ticks_.Advance(ports_.time.Now());
  if (owner_ &&
      (!last_run_ || seconds.to < *last_run_ || seconds.to - *last_run_ >= kLastRunEvery)) {
    last_run_ = seconds.to;
    KeptChanged();
  }
  return seconds;
}

void ReminderList::SetQuiet(bool quiet) {
  if (quiet && !quiet_) last_run_ = EndSecond();
  quiet_ = quiet;
}

void ReminderList::EndTicks() {
  ended_ = true;
  if (!quiet_) {
    last_run_ = EndSecond();
    return;
  }
  // What waits its turn behind an open box is kept now: that box returns as the process ends.
  while (!queue_.empty()) {
    const Firing firing = std::move(queue_.front());
    queue_.pop_front();
    Fire(firing);
  }
}

std::int64_t ReminderList::EndSecond() const {
  // A tick due in this very second may not have come yet: its second is not passed over.
  const std::int64_t before_now = WallSeconds(ports_.time.Now()) - 1;
  const std::optional<std::int64_t>& last_tick = ticks_.Last();
  return last_tick ? std::max(*last_tick, before_now) : before_now;
}

void ReminderList::SnoozeFor(const Firing& firing, int minutes) {
  // A row deleted or changed while its box was open is not put off: it is gone.
  if (!IsSnoozeLength(minutes) || !IsListed(firing.cells)) return;
  snooze_minutes_ = minutes;
  snoozes_.push_back(
      {firing.cells, WallSeconds(ports_.time.Now()) + std::int64_t{60} * minutes, firing.due});
  KeptChanged();
}

bool ReminderList::FollowRow(std::vector<std::string>& cells) {
  if (IsListed(cells)) return true;
  if (cells.size() <= kTimeColumn) return false;
  const std::shared_ptr<const TimeTextReader> format = Format();
  const std::optional<TimeTextReader::Reading> time = format->Read(cells[kTimeColumn]);
  if (!time) return false;
  for (std::size_t i = 0; i < list_.rows.size(); ++i) {
    const std::vector<std::string>& row = list_.rows[i].cells;
    if (row.size() != cells.size()) continue;
    bool others_equal = true;
    for (std::size_t column = 0; column < row.size() && others_equal; ++column) {
      others_equal = column == kTimeColumn || row[column] == cells[column];
    }
    if (!others_equal) continue;
    const std::optional<LocalTime>& row_time = ParsedTime(format, i).time;
    if (row_time && *row_time == time->time) {
      cells = row;
      return true;
    }
  }
  return false;
}

}  // namespace tavik
