/*
 * Formats the calendar's date line and the birthday counts, taking day differences through Julian
 * Day Numbers so that month and year ends need no special care.
 */
#include "organizer/calendar/model/calendar_date_line.h"

#include <cstdio>

#include "organizer/calendar/lunar_date.h"

namespace qor {

std::string CalendarDateLine::Text(const CalendarDate& date, const std::string& lunarText) {
  char head[64];
  std::snprintf(head, sizeof head, "%04d年 %02d月 %02d日", date.year, date.month, date.day);
  return std::string(head) + "　" + lunarText + "　" + date.KanshiText();
}

std::string CalendarDateLine::LunarTextOf(const CalendarDate& date) { return LunarDate(date).LunarText(); }

std::vector<std::string> CalendarDateLine::DayCounts(const CalendarDate& date, int32_t birthday) {
  // A birthday of 0 means none is set. Otherwise 19900310 splits into 1990, 3 and 10.
  if (birthday == 0) return {};
  const CalendarDate born(birthday / 10000, (birthday % 10000) / 100, birthday % 100);
  const int32_t v = date.Jdn();
  const CalendarDate thisYear(date.year, born.month, born.day);
  int32_t since = v - thisYear.Jdn();
  // For that birthday and 10 February 2024, this year's is still ahead: 337 days since the last,
  // 29 to the next. On the birthday itself since is 0 and next is a year away.
  if (since < 0) since = v - CalendarDate(date.year - 1, born.month, born.day).Jdn();
  const CalendarDate next =
      v < thisYear.Jdn() ? thisYear : CalendarDate(date.year + 1, born.month, born.day);
  return {"生まれてから " + std::to_string(v - born.Jdn()) + " 日目です",
          "誕生日から " + std::to_string(since) + " 日目です",
          "誕生日まで " + std::to_string(next.Jdn() - v) + " 日です"};
}

}  // namespace qor
