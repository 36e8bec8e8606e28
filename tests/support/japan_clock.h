#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/clock.h"

namespace qor::test {

// 2025-04-01 09:15:30 in Japan, a Tuesday, day 90 of its year.
inline constexpr std::time_t kTestMoment = 1743466530;

// The moment of a Japan time (JST-9, no daylight saving), month 1-12.
inline std::time_t JapanTime(int year, int month, int day, int hour, int minute, int second = 0) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  return timegm(&tm) - 9 * 3600;
}

// Fixes the clock at a moment in the zone JST-9 while it lives, so that stored local
// times are known bytes.
class JapanClock {
 public:
  explicit JapanClock(std::time_t moment = kTestMoment) {
    setenv("TZ", "JST-9", 1);
    tzset();
    Clock::SetForTest(moment);
  }
  ~JapanClock() { Clock::SetForTest(std::nullopt); }
  JapanClock(const JapanClock&) = delete;
  JapanClock& operator=(const JapanClock&) = delete;
};

}  // namespace qor::test
