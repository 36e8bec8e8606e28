/*
 * Does date arithmetic in two ways. Jdn and FromJdn turn a date into a running day number and
 * back, which serves the weekday, the sexagenary name and AddDaysByJdn. The stepping methods
 * instead change the fields in place, using NextMonth, PreviousMonth and ClampDay to carry over
 * month ends. Those helpers for changing the month leave the day alone, so their callers must
 * correct it.
 */
#include "organizer/calendar/calendar_date.h"

#include <array>

#include "platform/clock.h"

namespace qor {
namespace {

constexpr std::array<int, 12> kDaysInMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The ten stems and twelve branches; name i is stem i mod 10 followed by branch i mod 12.
constexpr std::array<const char*, 10> kStems = {"甲", "乙", "丙", "丁", "戊",
                                                "己", "庚", "辛", "壬", "癸"};
constexpr std::array<const char*, 12> kBranches = {"子", "丑", "寅", "卯", "辰", "巳",
                                                   "午", "未", "申", "酉", "戌", "亥"};

constexpr int kMinYear = 1, kMaxYear = 9999;

// The % operator keeps the sign of the dividend; this brings -1 mod 7 to 6, so results can serve
// as table indexes.
int FloorMod(int64_t value, int divisor) {
  const int64_t rest = value % divisor;
  return static_cast<int>(rest < 0 ? rest + divisor : rest);
}

}  // namespace

bool CalendarDate::IsLeapYear(int32_t y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

int CalendarDate::DaysInMonth(int32_t y, int32_t m) {
  if (m < 1 || m > 12) return 0;
  if (m == 2 && IsLeapYear(y)) return 29;
  return kDaysInMonth[static_cast<size_t>(m - 1)];
}

int CalendarDate::DaysInMonth() const { return DaysInMonth(year, month); }

bool CalendarDate::IsValid() const {
  // A month outside 1..12 has 0 days, so the day test rejects it too.
  return year >= kMinYear && year <= kMaxYear && day >= 1 && day <= DaysInMonth();
}

void CalendarDate::Today() {
  const std::tm now = Clock::LocalNow();
  year = now.tm_year + 1900;
  month = now.tm_mon + 1;
  day = now.tm_mday;
}

void CalendarDate::FromTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  year = local.tm_year + 1900;
  month = local.tm_mon + 1;
  day = local.tm_mday;
}

std::time_t CalendarDate::ToTime() const {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

int32_t CalendarDate::Jdn() const {
  // -1 for January and February, otherwise 0: they count as the end of the previous year, which
  // puts the leap day last. Relies on division truncating toward zero. 2000-01-01 gives 2451545.
  const int32_t a = (month - 14) / 12;
  return 1461 * (year + 4800 + a) / 4 + 367 * (month - 2 - 12 * a) / 12 -
         3 * ((year + 4900 + a) / 100) / 4 + day - 32075;
}

void CalendarDate::FromJdn(int32_t jdn) {
  int32_t l = jdn + 68569;
  const int32_t n = 4 * l / 146097;
  l = l - (146097 * n + 3) / 4;
  const int32_t i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const int32_t j = 80 * l / 2447;
  day = l - 2447 * j / 80;
  // 1 for January and February (j is 11 or 12), moving them into the next calendar year.
  l = j / 11;
  month = j + 2 - 12 * l;
  year = 100 * (n - 49) + i + l;
}

// Day number 2451545 (2000-01-01) gives 2451546 mod 7 = 6, a Saturday.
int CalendarDate::Weekday() const { return FloorMod(int64_t{Jdn()} + 1, 7); }

int32_t CalendarDate::ToNumber() const { return year * 10000 + month * 100 + day; }

CalendarDate CalendarDate::AddDaysByJdn(int32_t n) const {
  CalendarDate date;
  date.FromJdn(Jdn() + n);
  return date;
}

void CalendarDate::NextMonth() {
  if (++month > 12) {
    month = 1;
    ++year;
  }
}

void CalendarDate::PreviousMonth() {
  if (--month < 1) {
    month = 12;
    --year;
  }
}

void CalendarDate::ClampDay() {
  const int last = DaysInMonth();
  if (day > last) day = last;
}

void CalendarDate::AddDays(int n) {
  for (int i = 0; i < n; ++i) {
    if (++day > DaysInMonth()) {
      day = 1;
      NextMonth();
    }
  }
}

void CalendarDate::SubDays(int n) {
  for (int i = 0; i < n; ++i) {
    if (--day < 1) {
      PreviousMonth();
      day = DaysInMonth();
    }
  }
}

void CalendarDate::AddWeeks(int n) {
  for (int i = 0; i < n; ++i) {
    // Taken before the month changes: January 28 gives 28 + 7 - 31, February 4.
    const int last = DaysInMonth();
    if (day + 7 > last) {
      NextMonth();
      day = day + 7 - last;
    } else {
      day += 7;
    }
  }
}

void CalendarDate::SubWeek() {
  if (day >= 8) {
    day -= 7;
    return;
  }
  PreviousMonth();
  // The day is still the old one here: March 3 in a common year gives 28 + 3 - 7, February 24.
  day = DaysInMonth() + day - 7;
}

// Clamps after each step, so January 31 plus two months passes through February and ends on March
// 28 or 29.
void CalendarDate::AddMonths(int n) {
  for (int i = 0; i < n; ++i) {
    NextMonth();
    ClampDay();
  }
}

void CalendarDate::SubMonth() {
  PreviousMonth();
  ClampDay();
}

void CalendarDate::AddYears(int n) {
  year += n;
  ClampDay();
}

void CalendarDate::SubYear() { AddYears(-1); }

std::string CalendarDate::KanshiText() const {
  // Day number 2451545 gives index 54: stem 4 and branch 6, "戊午".
  const int index = FloorMod(int64_t{Jdn()} - 11, 60);
  return std::string(kStems[static_cast<size_t>(index % 10)]) +
         kBranches[static_cast<size_t>(index % 12)];
}

}  // namespace qor
