#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace qor {

// A day of the Gregorian calendar, counted through its Julian Day Number. Years 1 to 9999
// hold. The fields are not checked on assignment; nothing here indexes a table with a
// field that is out of range.
class CalendarDate {
 public:
  CalendarDate() = default;
  CalendarDate(int32_t y, int32_t m, int32_t d) : year(y), month(m), day(d) {}

  // The current local date (the platform clock).
  void Today();
  // The local date of a moment.
  void FromTime(std::time_t moment);
  // The local time of the date at 00:00:00, daylight saving as the system decides; -1 when
  // the date has no local time.
  std::time_t ToTime() const;

  int32_t Jdn() const;
  void FromJdn(int32_t jdn);
  // 0 = Sunday .. 6 = Saturday.
  int Weekday() const;
  // 28..31 for the date's month; 0 for a month outside 1..12.
  int DaysInMonth() const;
  // year * 10000 + month * 100 + day.
  int32_t ToNumber() const;
  // True for year 1..9999, month 1..12 and day 1..DaysInMonth().
  bool IsValid() const;

  // The date n days later (n may be negative), through the day number.
  CalendarDate AddDaysByJdn(int32_t n) const;

  // Steps in place, n times; a count of 0 or less changes nothing.
  void AddDays(int n);
  void SubDays(int n);
  void AddWeeks(int n);
  void AddMonths(int n);
  // year + n (any n), then the day clamped to the month.
  void AddYears(int n);
  void SubWeek();
  void SubMonth();
  void SubYear();

  // The sexagenary name of the day ("甲子" .. "癸亥").
  std::string KanshiText() const;

  static bool IsLeapYear(int32_t year);
  // 28..31; 0 for a month outside 1..12.
  static int DaysInMonth(int32_t year, int32_t month);

  bool operator==(const CalendarDate&) const = default;

  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;

 private:
  void NextMonth();
  void PreviousMonth();
  void ClampDay();
};

}  // namespace qor
