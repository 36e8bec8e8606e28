/*
 * Turns the recurrence rules of a user's events into listings per day, keyed by an eight-digit
 * date string. Loading fills the event list; an expansion then empties the day map and takes each
 * event through its span, date form or weekday form, and an occurrence day passes the weekend
 * shift before it is listed. The listings point at events in the list, so the map must be emptied
 * before the list changes. The helpers share the range bounds and the budgets of the running event
 * as members, which ExpandEvents sets before it calls them.
 */
#include "organizer/calendar/events/event_calendar.h"

#include <algorithm>
#include <array>

#include "framework/record_file.h"
#include "organizer/calendar/nth_weekday_rule.h"
#include "organizer/schedule/schedule_record.h"
#include "organizer/schedule/schedule_stamp.h"
#include "platform/paths.h"

namespace qor {
namespace {

using Item = EventItem;

CalendarDate DateOf(const DateTime& time) { return CalendarDate(time.year, time.month, time.day); }
int32_t NumberOf(const DateTime& time) { return DateOf(time).ToNumber(); }
CalendarDate DateOfNumber(int32_t number) {
  return CalendarDate(number / 10000, number / 100 % 100, number % 100);
}

// How far a weekend shift moves a Sunday and a Saturday.
struct WeekendMove {
  int16_t shift;
  int sunday;
  int saturday;
};
// The weekend rows bring both days to one weekday: forward to Monday (Sunday +1, Saturday +2),
// back to Friday (Sunday -2, Saturday -1).
constexpr std::array<WeekendMove, 4> kWeekendMoves = {{
    {Item::kShiftSundayForward, 1, 0},
    {Item::kShiftWeekendForward, 1, 2},
    {Item::kShiftSundayBack, -1, 0},
    {Item::kShiftWeekendBack, -2, -1},
}};
// Each day of an occurrence moves the running date by at most this many days.
constexpr int64_t kMaxDaysPerStep = 3;
// The farthest move back, Sunday to Friday; it sets how far past the range an expansion must look.
constexpr int kMaxShiftBack = 2;

int MoveOf(int16_t shift, const CalendarDate& day) {
  for (const WeekendMove& move : kWeekendMoves) {
    if (move.shift != shift) continue;
    const int weekday = day.Weekday();
    return weekday == 0 ? move.sunday : weekday == 6 ? move.saturday : 0;
  }
  return 0;
}

// The steps of the date forms: days and weeks as day counts, months and years clamping.
struct DateStepper {
  int16_t rule;
  int step;

  int64_t Days() const {
    return rule == Item::kRuleDays ? step : rule == Item::kRuleWeeks ? 7 * int64_t{step} : 0;
  }
  void Step(CalendarDate& q) const {
    if (rule == Item::kRuleMonths) {
      q.AddMonths(step);
    } else if (rule == Item::kRuleYears) {
      q.AddYears(step);
    } else {
      q.FromJdn(q.Jdn() + static_cast<int32_t>(Days()));
    }
  }
  // Steps q k times at once (day and week steps only).
  void Jump(CalendarDate& q, int64_t k) const {
    q.FromJdn(static_cast<int32_t>(q.Jdn() + k * Days()));
  }
  // Steps q at once to the first step on or after the day number (day and week steps).
  void JumpTo(CalendarDate& q, int32_t number) const {
    const int64_t gap = int64_t{DateOfNumber(number).Jdn()} - q.Jdn();
    // Rounds the step count up: a gap of 10 days at 7 days a step gives (10 + 6) / 7 = 2 steps,
    // landing 4 days after the target, never before it.
    if (Days() > 0 && gap > 0) Jump(q, (gap + Days() - 1) / Days());
  }
};

}  // namespace

std::string EventCalendar::DayKey(const CalendarDate& day) {
  ScheduleStamp stamp;
  stamp.year = static_cast<int16_t>(day.year);
  // The stamp counts months from 0, the date from 1.
  stamp.month = static_cast<int16_t>(day.month - 1);
  stamp.day = static_cast<int16_t>(day.day);
  return stamp.DayKey();
}

int EventCalendar::LoadEventList(const std::string& path) {
  // The map points into the list: it goes first, before a message box can repaint.
  ClearDays();
  events_.RemoveAll();
  events_.path = path;
  events_.folder = FolderOf(path);
  events_.lastWriteTime = 0;
  DateTime now;
  now.FromNow();
  bool opened = false;
  const int read = ReadRecordFile(
      path, Item::kSize, ScheduleRecord::kMostRecords, RecordLengthRule::kMessageInline,
      [&](std::string_view record, int64_t offset) {
        events_.Add(EventItem(record, offset, now));
        return true;
      },
      &events_.lastWriteTime, &opened);
  // Records read before the failure are already in the list, so it is emptied again.
  if (read < 0) {
    events_.RemoveAll();
    return opened ? -1 : 0;
  }
  return read;
}

void EventCalendar::ExpandYear(int32_t year) {
  expandedYear_ = year;
  rangeStart_ = CalendarDate(year - 1, 1, 1);
  rangeEnd_ = CalendarDate(year + 1, 12, 31);
  ExpandEvents(rangeStart_.ToNumber(), rangeEnd_.ToNumber());
}

int EventCalendar::ExpandEvents(int32_t rangeStart, int32_t rangeEnd) {
  ClearDays();
  listFrom_ = rangeStart;
  listTo_ = rangeEnd;
  listStartJdn_ = DateOfNumber(rangeStart).Jdn();
  // A range ending 20251231 stops at 20260102, since a Sunday there could still shift back into
  // the range.
  listStopNumber_ = DateOfNumber(rangeEnd).AddDaysByJdn(kMaxShiftBack).ToNumber();
  for (int i = 0; i < events_.GetSize(); ++i) {
    const EventItem& event = events_.GetAt(i);
    workLeft_ = kWorkPerEvent;
    listingsLeft_ = kListingsPerEvent;
    // The period is cut to the range here; when the two do not meet, from is greater than to.
    ExpandEvent(event, std::max(NumberOf(event.periodStart), rangeStart),
                std::min(NumberOf(event.periodEnd), rangeEnd));
  }
  return events_.GetSize();
}

void EventCalendar::ExpandEvent(const EventItem& event, int32_t from, int32_t to) {
  const int16_t rule = event.rule;
  if (rule == Item::kRuleSpan) {
    const CalendarDate start = DateOf(event.start);
    // Both ends count: the 3rd to the 5th gives 3 days. The period is not consulted for a span.
    AddOccurrenceDays(start, int64_t{DateOf(event.end).Jdn()} - start.Jdn() + 1, event);
    return;
  }
  if (rule != Item::kRuleDays && rule != Item::kRuleWeeks && rule != Item::kRuleMonths &&
      rule != Item::kRuleYears) {
    return;
  }
  // A step below 1 would never leave its day: such an event has no occurrences.
  if (event.step < 1) return;
  // Day steps take the date form whatever the date mode says, as they have no weekday to look for.
  if (rule == Item::kRuleDays || event.dateMode == Item::kDateModeStartDate) {
    ExpandDateForm(event, from, to);
  } else {
    ExpandWeekdayForm(event, from, to);
  }
}

void EventCalendar::ExpandDateForm(const EventItem& event, int32_t from, int32_t to) {
  const DateStepper stepper{event.rule, event.step};
  CalendarDate q = DateOf(event.start);
  const int64_t days = int64_t{DateOf(event.end).Jdn()} - q.Jdn() + 1;
  if (event.endMode == Item::kEndModeUntil) {
    if (from > to) return;
    // Months and years have no fixed length, so this jump leaves them where they are and the loop
    // below walks them, one unit of work a step.
    stepper.JumpTo(q, from);
    while (q.ToNumber() < from) {
      if (!Spend()) return;
      stepper.Step(q);
    }
    while (q.ToNumber() <= to) {
      if (!Spend()) return;
      AddOccurrenceDays(q, days, event);
      stepper.Step(q);
    }
    return;
  }
  int64_t left = event.count;
  // The occurrences that end before the range are stepped over at once.
  if (stepper.Days() > 0 && left > 0) {
    // Days that are moved Saturday to Monday and then advanced cover 3 dates at most, so an
    // occurrence of 2 days that starts more than 6 days before the range cannot reach it. Skipped
    // occurrences still use up the count.
    const int64_t gap = listStartJdn_ - kMaxDaysPerStep * std::max<int64_t>(days, 0) - q.Jdn();
    if (gap > 0) {
      const int64_t skipped = std::min(left, (gap + stepper.Days() - 1) / stepper.Days());
      stepper.Jump(q, skipped);
      left -= skipped;
    }
  }
  for (; left > 0 && !PastRange(q); --left) {
    if (!Spend()) return;
    AddOccurrenceDays(q, days, event);
    stepper.Step(q);
  }
}

void EventCalendar::ExpandWeekdayForm(const EventItem& event, int32_t from, int32_t to) {
  NthWeekdayRule rule;
  rule.week = event.week;
  rule.weekday = event.weekday;
  rule.month = event.periodStart.month;
  // Yearly steps start from the period's own year. The other forms start no earlier than the
  // range's first year: a period from 2010 and a range from 20230101 give 2023.
  rule.year = event.rule == Item::kRuleYears ? event.periodStart.year
                                              : std::max(event.periodStart.year, listFrom_ / 10000);
  const int step = event.step;
  const int64_t length = event.length;
  CalendarDate q = rule.DayOfMonth();
  // Each form's step: the weekly one walks days from the first date, the others move the
  // rule and take its day anew.
  const DateStepper weekly{Item::kRuleWeeks, step};
  auto next = [&] {
    if (event.rule == Item::kRuleWeeks) {
      weekly.Step(q);
      return;
    }
    if (event.rule == Item::kRuleMonths) {
      rule.AddMonths(step);
    } else {
      rule.AddYears(step);
    }
    q = rule.DayOfMonth();
  };
  auto add = [&] {
    // Day 0 means the rule has no date in that month. Nothing is listed, but the counted loop
    // below still uses up one of its count.
    if (q.day != 0) AddOccurrenceDays(q, length, event);
  };
  // Weekly steps need a first date to walk from.
  if (event.rule == Item::kRuleWeeks && q.day == 0) return;
  const bool until = event.endMode == Item::kEndModeUntil;
  if (until && from > to) return;
  // Counted yearly events count from the period start, so years before the range use up the count;
  // the other forms begin at the clipped start.
  const int32_t first = event.rule == Item::kRuleYears && !until ? NumberOf(event.periodStart)
                                                                   : from;
  if (event.rule == Item::kRuleWeeks) weekly.JumpTo(q, first);
  // A missing date compares as, say, 20240200, below every real day of its month, so the walk
  // passes over it in order.
  while (q.ToNumber() < first) {
    if (!Spend()) return;
    next();
  }
  if (until) {
    while (q.ToNumber() <= to) {
      if (!Spend()) return;
      add();
      next();
    }
    return;
  }
  for (int64_t left = event.count; left > 0 && !PastRange(q); --left) {
    if (!Spend()) return;
    add();
    next();
  }
}

// The running date is a copy: weekend shifts carry into the later days of this occurrence but
// leave the caller's stepping date alone.
void EventCalendar::AddOccurrenceDays(CalendarDate r, int64_t days, const EventItem& event) {
  for (int64_t i = 0; i < days; ++i) {
    if (!Spend() || PastRange(r)) return;
    AddOccurrence(r, event);
    r.AddDays(1);
  }
}

void EventCalendar::AddOccurrence(CalendarDate& r, const EventItem& event) {
  const int move = MoveOf(event.shift, r);
  if (move == 0) {
    List(r, event, false);
    return;
  }
  // A holiday keeps its own date as well: a Sunday holiday with the Sunday-forward shift is listed
  // on Sunday unshifted and on Monday as shifted.
  if (event.IsHoliday()) List(r, event, false);
  if (move > 0) {
    r.AddDays(move);
  } else {
    r.SubDays(-move);
  }
  List(r, event, true);
}

void EventCalendar::List(const CalendarDate& day, const EventItem& event, bool shifted) {
  const int32_t number = day.ToNumber();
  if (number < listFrom_ || number > listTo_) return;
  if (listingsLeft_ <= 0) {
    // With no work left the next Spend fails, which ends the loops of this event only; the next
    // event gets fresh budgets.
    workLeft_ = 0;
    return;
  }
  --listingsLeft_;
  days_[DayKey(day)].push_back(EventListing{&event, shifted});
}

bool EventCalendar::PastRange(const CalendarDate& day) const {
  // Numbers of valid days sort as the days do.
  return day.ToNumber() > listStopNumber_;
}

void EventCalendar::ClearDays() { days_.clear(); }

const EventDay* EventCalendar::Lookup(const std::string& dayKey) const {
  // The returned pointer leads into the map and holds only until the days are cleared, which each
  // expansion and load does.
  const auto found = days_.find(dayKey);
  return found == days_.end() ? nullptr : &found->second;
}

}  // namespace qor
