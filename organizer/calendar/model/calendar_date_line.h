#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "organizer/calendar/calendar_date.h"

namespace qor {

// The texts of the calendar form above the grid: the date line and the day counts around
// the user's birthday.
class CalendarDateLine {
 public:
  // "%04d年 %02d月 %02d日　<old-calendar text>　<sexagenary name>".
  static std::string Text(const CalendarDate& date, const std::string& lunarText);
  // The three lines of the day-count box for a birthday YYYYMMDD; none for 0.
  // The old-calendar text of the date; empty outside the table.
  static std::string LunarTextOf(const CalendarDate& date);
  static std::vector<std::string> DayCounts(const CalendarDate& date, int32_t birthday);
};

}  // namespace qor
