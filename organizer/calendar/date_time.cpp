/*
 * Splits the current time or a given moment into local fields; both go through FromTm, which
 * undoes tm's 1900 year base and zero-based month.
 */
#include "organizer/calendar/date_time.h"

#include "platform/clock.h"

namespace qor {

void DateTime::FromNow() { FromTm(Clock::LocalNow()); }

void DateTime::FromTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  FromTm(local);
}

void DateTime::FromTm(const std::tm& local) {
  year = local.tm_year + 1900;
  month = local.tm_mon + 1;
  day = local.tm_mday;
  hour = local.tm_hour;
  minute = local.tm_min;
  second = local.tm_sec;
}

}  // namespace qor
