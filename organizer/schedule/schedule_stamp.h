#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "framework/stored_time.h"
#include "organizer/calendar/date_time.h"

namespace qor {

// A start, end or second stamp of a schedule or event record: six signed 16-bit fields
// second, minute, hour, day, month (0-11), full year, then six zero bytes. Day 0 means
// the stamp is not set.
struct ScheduleStamp {
  static constexpr size_t kSize = 18;
  static constexpr size_t kFieldBytes = 12;

  // Reads a stamp; a year below 1900 counts years since 1900. A stamp with a field out of
  // range (year 1..9999, month 0..11, day 0..the month's days, hour, minute, second)
  // comes from no writer of the suite: it reads as not set.
  static ScheduleStamp Unpack(std::string_view bytes);
  // The created stamp's StoredTime under the same rules.
  static ScheduleStamp FromStoredTime(const StoredTime& time);
  // The local time of a moment.
  static ScheduleStamp FromTime(std::time_t moment);

  bool IsSet() const { return day != 0; }
  // The six fields (kFieldBytes) at offset; the bytes behind them are left alone.
  void PackInto(std::string& record, size_t offset) const;
  DateTime ToDateTime() const;
  // The local time of the stamp (daylight saving as the system decides).
  std::time_t ToTime() const;
  // "%04d%02d%02d" of its day: the key of a day in the calendar's maps.
  std::string DayKey() const;

  bool operator==(const ScheduleStamp&) const = default;

  int16_t second = 0;
  int16_t minute = 0;
  int16_t hour = 0;
  int16_t day = 0;
  int16_t month = 0;  // 0-11
  int16_t year = 1900;
};

}  // namespace qor
