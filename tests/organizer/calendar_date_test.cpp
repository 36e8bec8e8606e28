/*
 * Checks calendar arithmetic against the chrono calendar and against dates worked out by hand.
 * CalendarDate is taken through day numbers, weekdays, month lengths and steps in both directions;
 * NthWeekdayRule and DateTime are checked on top of it. A CalendarDate accepts any year, month and
 * day, so impossible dates are tested as well and show up through IsValid or a month length of 0.
 * The last test changes the time zone of the process and sets the test clock, which it releases
 * again halfway through.
 */
#include "organizer/calendar/calendar_date.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "organizer/calendar/date_time.h"
#include "organizer/calendar/nth_weekday_rule.h"
#include "platform/clock.h"

namespace qor {
namespace {

namespace chr = std::chrono;

// The Julian Day Number of 1970-01-01.
constexpr int32_t kUnixEpochJdn = 2440588;

CalendarDate Date(int y, int m, int d) { return CalendarDate(y, m, d); }

TEST(CalendarDateTest, DayNumbersAndWeekdaysMatchTheCivilCalendarFrom1900To2100) {
  const chr::sys_days first = chr::year{1900} / chr::January / 1;
  const chr::sys_days last = chr::year{2100} / chr::December / 31;
  // Advanced by AddDays alone and never set again from the reference, so a wrong step shows on the
  // next day and cannot be hidden by a later one.
  CalendarDate stepped = Date(1900, 1, 1);
  for (chr::sys_days day = first; day <= last; day += chr::days{1}) {
    const chr::year_month_day ymd(day);
    const CalendarDate date(static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                            static_cast<unsigned>(ymd.day()));
    // sys_days counts from 1970-01-01 and is negative before it: 1900-01-01 is -25567, which gives
    // 2415021.
    const int32_t expected = static_cast<int32_t>(day.time_since_epoch().count()) + kUnixEpochJdn;
    // ASSERT stops at the first wrong day; otherwise one error could be reported for tens of
    // thousands of days.
    ASSERT_EQ(date.Jdn(), expected) << date.ToNumber();
    CalendarDate back;
    back.FromJdn(expected);
    ASSERT_EQ(back, date);
    // Weekdays run from 0 for Sunday to 6 for Saturday.
    ASSERT_EQ(date.Weekday(), static_cast<int>(chr::weekday(day).c_encoding())) << date.ToNumber();
    ASSERT_TRUE(date.IsValid());
    // Stepping a day at a time walks the same calendar.
    ASSERT_EQ(stepped, date);
    stepped.AddDays(1);
  }
}

TEST(CalendarDateTest, KnownDaysOfTheWholeRange) {
  EXPECT_EQ(Date(1991, 2, 15).Jdn(), 2448303);
  EXPECT_EQ(Date(2000, 1, 1).Weekday(), 6);
  // The number is year * 10000 + month * 100 + day: 19970000 + 600 + 22.
  EXPECT_EQ(Date(1997, 6, 22).ToNumber(), 19970622);
  // Both ends of the valid range and the first day of the Gregorian calendar, checked by going to
  // the day number and back.
  for (const CalendarDate& date : {Date(1, 1, 1), Date(1582, 10, 15), Date(9999, 12, 31)}) {
    CalendarDate back;
    back.FromJdn(date.Jdn());
    EXPECT_EQ(back, date) << date.ToNumber();
    EXPECT_TRUE(date.IsValid());
  }
  // Going by day number accepts a negative count; AddDays leaves the date as it is for one.
  EXPECT_EQ(Date(9999, 12, 31).AddDaysByJdn(-1), Date(9999, 12, 30));
  EXPECT_EQ(Date(2000, 1, 1).AddDaysByJdn(-1), Date(1999, 12, 31));
  // 2000 is a leap year, so 366 days lead exactly to the next New Year.
  EXPECT_EQ(Date(2000, 1, 1).AddDaysByJdn(366), Date(2001, 1, 1));
}

TEST(CalendarDateTest, LeapYearsAndMonthLengths) {
  struct Case {
    int year, month, days;
  } const cases[] = {
      {1900, 2, 28}, {2000, 2, 29}, {2100, 2, 28}, {2024, 2, 29}, {2023, 2, 28},
      {2023, 1, 31}, {2023, 4, 30}, {2023, 12, 31},
  };
  // 1900 and 2100 divide by 100 but not by 400 and have no 29 February; 2000 divides by 400 and
  // has one.
  for (const Case& c : cases) {
    EXPECT_EQ(Date(c.year, c.month, 1).DaysInMonth(), c.days) << c.year << "/" << c.month;
  }
}

TEST(CalendarDateTest, MonthOutsideOneToTwelveIsRefusedWithoutReadingTheTable) {
  for (int month : {0, 13, -1, 1000000}) {
    CalendarDate date(2024, month, 15);
    EXPECT_EQ(date.DaysInMonth(), 0) << month;
    EXPECT_FALSE(date.IsValid()) << month;
  }
  // Here the month is right and the day or the year is not: the 29th in a common year, and the
  // years just outside 1 to 9999.
  EXPECT_FALSE(Date(2023, 2, 29).IsValid());
  EXPECT_FALSE(Date(0, 1, 1).IsValid());
  EXPECT_FALSE(Date(10000, 1, 1).IsValid());
  // Stepping such a date stays within the table too.
  CalendarDate date(2024, 13, 15);
  // From month 13 one step leads to January, and from month 0 the day step below does too, so the
  // month is back in range afterwards.
  date.AddMonths(1);
  EXPECT_EQ(date.month, 1);
  date = CalendarDate(2024, 0, 15);
  date.AddDays(3);
  EXPECT_EQ(date.month, 1);
}

enum class Step { kAddDays, kSubDays, kAddWeeks, kSubWeek, kAddMonths, kSubMonth, kAddYears, kSubYear };

// count is not used for kSubWeek, kSubMonth and kSubYear, whose methods take no argument; their
// rows hold 1.
struct StepCase {
  CalendarDate from;
  Step step;
  int count;
  CalendarDate to;
};

TEST(CalendarDateTest, StepsClampTheDayAtEveryStep) {
  // Months go one at a time and a day once cut is not given back: 31 January 1999 plus 2 goes over
  // 28 February to 28 March. Years are judged by where they arrive, so 29 February 2004 less 4
  // keeps its day in 2000. A negative count moves years but leaves days and months unchanged.
  const StepCase cases[] = {
      {Date(1999, 1, 31), Step::kAddMonths, 1, Date(1999, 2, 28)},
      {Date(2000, 1, 31), Step::kAddMonths, 1, Date(2000, 2, 29)},
      {Date(1999, 1, 31), Step::kAddMonths, 2, Date(1999, 3, 28)},
      {Date(2000, 1, 31), Step::kAddMonths, 2, Date(2000, 3, 29)},
      {Date(1999, 12, 15), Step::kAddMonths, 1, Date(2000, 1, 15)},
      {Date(2000, 3, 31), Step::kSubMonth, 1, Date(2000, 2, 29)},
      {Date(2000, 1, 10), Step::kSubMonth, 1, Date(1999, 12, 10)},
      {Date(2000, 2, 29), Step::kAddYears, 1, Date(2001, 2, 28)},
      {Date(2004, 2, 29), Step::kAddYears, -4, Date(2000, 2, 29)},
      {Date(2004, 2, 29), Step::kSubYear, 1, Date(2003, 2, 28)},
      {Date(1999, 12, 28), Step::kAddWeeks, 1, Date(2000, 1, 4)},
      {Date(2000, 2, 25), Step::kAddWeeks, 1, Date(2000, 3, 3)},
      {Date(2000, 1, 1), Step::kAddWeeks, 3, Date(2000, 1, 22)},
      {Date(2000, 1, 3), Step::kSubWeek, 1, Date(1999, 12, 27)},
      {Date(2000, 1, 8), Step::kSubWeek, 1, Date(2000, 1, 1)},
      {Date(2000, 3, 1), Step::kSubDays, 1, Date(2000, 2, 29)},
      {Date(1900, 3, 1), Step::kSubDays, 1, Date(1900, 2, 28)},
      {Date(2000, 1, 1), Step::kSubDays, 1, Date(1999, 12, 31)},
      {Date(1999, 12, 31), Step::kAddDays, 1, Date(2000, 1, 1)},
      {Date(2000, 1, 1), Step::kAddDays, 0, Date(2000, 1, 1)},
      {Date(2000, 1, 1), Step::kAddDays, -5, Date(2000, 1, 1)},
      {Date(2000, 1, 31), Step::kAddMonths, -1, Date(2000, 1, 31)},
  };
  for (const StepCase& c : cases) {
    // A copy, because the steps change the date in place and the message still needs the start.
    CalendarDate date = c.from;
    switch (c.step) {
      case Step::kAddDays: date.AddDays(c.count); break;
      case Step::kSubDays: date.SubDays(c.count); break;
      case Step::kAddWeeks: date.AddWeeks(c.count); break;
      case Step::kSubWeek: date.SubWeek(); break;
      case Step::kAddMonths: date.AddMonths(c.count); break;
      case Step::kSubMonth: date.SubMonth(); break;
      case Step::kAddYears: date.AddYears(c.count); break;
      case Step::kSubYear: date.SubYear(); break;
    }
    EXPECT_EQ(date, c.to) << c.from.ToNumber() << " step " << static_cast<int>(c.step) << " x"
                          << c.count << " gave " << date.ToNumber();
  }
}

TEST(CalendarDateTest, KanshiOfKnownDays) {
  struct Case {
    CalendarDate date;
    const char* name;
  } const cases[] = {
      {Date(2000, 1, 1), "戊午"}, {Date(2000, 1, 2), "己未"}, {Date(1900, 1, 1), "甲戌"},
      {Date(2024, 1, 1), "甲子"}, {Date(2023, 12, 31), "癸亥"}, {Date(2024, 1, 2), "乙丑"},
  };
  // The names repeat every 60 days. 2023-12-31 and 2024-01-01 are the last and the first of a
  // cycle, so the turn is covered; 2000-01-01 lies 8766 days earlier, 146 cycles and 6 days, which
  // gives the 55th name.
  for (const auto& c : cases) EXPECT_EQ(c.date.KanshiText(), c.name) << c.date.ToNumber();
}

TEST(NthWeekdayRuleTest, FindsTheOccurrenceOrDayZero) {
  struct Case {
    int week, weekday, month, year, day;
  } const cases[] = {
      {2, 1, 1, 2027, 11},   // 2nd Monday of January 2027
      {5, 5, 2, 2027, 0},    // February 2027 has four Fridays
      {5, 5, 1, 2027, 29},   // January 2027 has five
      {99, 5, 1, 1999, 29},  // last Friday
      {2, 1, 1, 2000, 10},
      {5, 1, 2, 2000, 0},
      {1, 5, 1, 2027, 1},    // the 1st is a Friday
      {0, 1, 1, 2027, 4},    // week 0, 6 and 98 mean the first
      {6, 1, 1, 2027, 4},
      {98, 1, 1, 2027, 4},
      {99, 0, 2, 2024, 25},  // last Sunday of a leap February
      {2, 7, 1, 2027, 0},    // no such weekday
      {2, 1, 13, 2027, 0},   // no such month
  };
  // Weeks 1 to 5 count occurrences, 99 asks for the last one, and the other values in the table
  // fall back to the first. January 2027 begins on a Friday, so its first Monday is the 4th and
  // its second the 11th.
  for (const auto& c : cases) {
    NthWeekdayRule rule;
    rule.week = c.week, rule.weekday = c.weekday, rule.month = c.month, rule.year = c.year;
    const CalendarDate found = rule.DayOfMonth();
    // When there is no such day the year and month asked for still come back, with day 0; this
    // holds for month 13 too.
    EXPECT_EQ(found, CalendarDate(c.year, c.month, c.day))
        << "week " << c.week << " weekday " << c.weekday << " " << c.year << "/" << c.month;
  }
  NthWeekdayRule rule;
  rule.month = 11, rule.year = 2026;
  // Months carry into the year: November 2026 plus 3 is February 2027.
  rule.AddMonths(3);
  EXPECT_EQ(rule.month, 2);
  EXPECT_EQ(rule.year, 2027);
  rule.AddYears(-2);
  EXPECT_EQ(rule.year, 2025);
}

TEST(CalendarDateTest, LocalTimesFollowTheClockAndTheZone) {
  // In this notation the sign is reversed: JST-9 is nine hours ahead of UTC. tzset makes the C
  // library take over the new value.
  setenv("TZ", "JST-9", 1);
  tzset();
  // 2025-03-04 23:30:15 in Japan.
  const std::time_t moment = 1741098615;
  Clock::SetForTest(moment);
  CalendarDate today;
  today.Today();
  EXPECT_EQ(today, Date(2025, 3, 4));
  DateTime now;
  now.FromNow();
  // The moment is 14:30:15 in UTC on the same date, so the hour shows that the zone was applied;
  // the date alone would not.
  EXPECT_EQ(now, (DateTime{2025, 3, 4, 23, 30, 15}));
  // The conversions below get their moment as an argument, so they must work with the test clock
  // released.
  Clock::SetForTest(std::nullopt);

  CalendarDate date;
  date.FromTime(moment);
  EXPECT_EQ(date, Date(2025, 3, 4));
  // A date has no time of day, so ToTime gives local midnight, 84615 seconds before the moment.
  EXPECT_EQ(date.ToTime(), moment - (23 * 3600 + 30 * 60 + 15));
}

}  // namespace
}  // namespace qor
