/*
 * Finds the day of a month's nth or last weekday from the weekday of the 1st, and steps the rule
 * by months or years.
 */
#include "organizer/calendar/nth_weekday_rule.h"

namespace qor {

CalendarDate NthWeekdayRule::DayOfMonth() const {
  CalendarDate date(year, month, 1);
  const int last = date.DaysInMonth();
  if (last == 0 || weekday < 0 || weekday > 6) {
    date.day = 0;
    return date;
  }
  const int first = date.Weekday();
  // With the 1st on a Wednesday (3), Monday (1) gives 1 - 3 + 8 = 6.
  int day = weekday == first ? 1 : weekday < first ? weekday - first + 8 : weekday - first + 1;
  if (week >= 2 && week <= 5) {
    day += 7 * (week - 1);
    if (day > last) day = 0;
  } else if (week == kLast) {
    day += 7 * ((last - day) / 7);
  }
  date.day = day;
  return date;
}

void NthWeekdayRule::AddMonths(int n) {
  for (int i = 0; i < n; ++i) {
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
}

void NthWeekdayRule::AddYears(int n) { year += n; }

}  // namespace qor
