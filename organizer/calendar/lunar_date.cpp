#include "organizer/calendar/lunar_date.h"

namespace qor {

LunarDate::LunarDate() {
  date.Today();
  Compute();
}

LunarDate::LunarDate(const CalendarDate& day) : date(day) { Compute(); }

void LunarDate::FromTime(std::time_t moment) {
  date.FromTime(moment);
  Compute();
}

void LunarDate::Compute() {}

std::string LunarDate::RokuyoName() const { return {}; }

std::string LunarDate::LunarText() const { return {}; }

bool LunarDate::IsCovered() const { return false; }

}  // namespace qor
