#pragma once

#include <ctime>
#include <optional>

namespace qor {

// The one source of the current time. Stored times, expiry, purges, alarms and the calendar
// all read it here, so that a test can put the whole program at a chosen moment.
class Clock {
 public:
  // Seconds since the epoch. With QOR_NOW=<seconds since the epoch> in the environment the
  // clock stands at that moment; with QOR_NOW=<seconds>+ it starts there when the process
  // starts and runs on.
  static std::time_t Now();
  // The local-time breakdown of Now().
  static std::tm LocalNow();

  // Fixes the clock at a moment (nullopt: the real clock again). For tests in one process.
  static void SetForTest(std::optional<std::time_t> moment);
};

}  // namespace qor
