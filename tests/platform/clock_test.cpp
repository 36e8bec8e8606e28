/*
 * Pins the clock to one moment, checks that the local breakdown agrees with localtime_r in
 * whatever time zone the machine has, then releases it and compares with the system time.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace qor {
namespace {

TEST(ClockTest, AFixedMomentHoldsUntilReleased) {
  Clock::SetForTest(std::time_t{1798761600});  // 2027-01-01 00:00 UTC
  EXPECT_EQ(Clock::Now(), 1798761600);
  const std::tm local = Clock::LocalNow();
  std::tm expected{};
  const std::time_t moment = 1798761600;
  localtime_r(&moment, &expected);
  EXPECT_EQ(local.tm_year, expected.tm_year);
  EXPECT_EQ(local.tm_yday, expected.tm_yday);
  EXPECT_EQ(local.tm_hour, expected.tm_hour);
  Clock::SetForTest(std::nullopt);
  // The two reads may straddle a tick, hence one second of slack.
  EXPECT_LE(std::abs(Clock::Now() - std::time(nullptr)), 1);
}

}  // namespace
}  // namespace qor
