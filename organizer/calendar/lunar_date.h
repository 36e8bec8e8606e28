#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "organizer/calendar/calendar_date.h"

namespace qor {

// A day's date in the Japanese old calendar (旧暦) and its 六曜.
class LunarDate {
 public:
  // Today's date, computed.
  LunarDate();
  explicit LunarDate(const CalendarDate& day);

  // The local date of the moment, computed.
  void FromTime(std::time_t moment);
  // Fills the lunar fields from date. A date outside the table keeps the earlier values.
  void Compute();
  // "先勝", "友引", "先負", "仏滅", "大安" or "赤口" by the 六曜 index.
  std::string RokuyoName() const;
  // "（旧暦 %02d月 %02d日 %s）", with "閏 " before the month for a leap month; empty for a
  // date the table does not cover.
  std::string LunarText() const;
  // True when the table covers the date.
  bool IsCovered() const;

  CalendarDate date;
  int32_t leap = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t rokuyo = 0;
  int32_t year = 0;  // the lunar year
};

}  // namespace qor
