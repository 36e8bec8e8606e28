#pragma once

#include <cstdint>
#include <ctime>

namespace qor {

// A moment as the schedule and event items hold it: full year and month 1-12.
struct DateTime {
  // The current local time (the platform clock).
  void FromNow();
  // The local time of a moment.
  void FromTime(std::time_t moment);
  void FromTm(const std::tm& local);

  bool operator==(const DateTime&) const = default;

  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
};

}  // namespace qor
