#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/clock.h"

namespace qor::test {

// 2025-04-01 09:15:30 in Japan, a Tuesday, day 90 of its year.
inline constexpr std::time_t kTestMoment = 1743466530;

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
