#pragma once

#include <cstdint>

#include "organizer/calendar/calendar_date.h"

namespace qor {

// "The second Monday", "the last Friday" of a month. The user of the rule sets all four
// fields before every use.
struct NthWeekdayRule {
  static constexpr int32_t kLast = 99;

  // The rule's year and month with the day found; day 0 when the month has no such day
  // (or the month or weekday is outside its range).
  CalendarDate DayOfMonth() const;
  // Steps the rule's month n times (a count of 0 or less changes nothing).
  void AddMonths(int n);
  void AddYears(int n);

  int32_t week = 1;     // 2..5: that occurrence; kLast: the last; any other: the first
  int32_t weekday = 0;  // 0 = Sunday .. 6 = Saturday
  int32_t month = 1;
  int32_t year = 0;
};

}  // namespace qor
