#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "organizer/calendar/date_time.h"

namespace qor {

// A schedule in memory as the calendar and the main program's alarms hold it.
class ScheduleItem {
 public:
  ScheduleItem() = default;
  // record holds ScheduleRecord::kSize bytes whose title the loader has already made
  // plain; offset is its byte offset in the list. A stamp that is not set takes the
  // current local time.
  ScheduleItem(std::string_view record, int64_t offset);
  // The same from a record as stored, its title still shifted.
  static ScheduleItem FromStoredRecord(std::string_view record, int64_t offset);

  const std::string& GetTitle() const { return title; }
  // "%04d/%02d/%02d %02d:%02d"
  std::string GetStartText() const;
  std::string GetEndText() const;

  uint8_t byte0 = 0;
  uint8_t kind = 0;
  uint8_t alarm = 0;
  uint8_t byte3 = 0;
  int16_t leadTime = 0;
  int16_t writerNumber = 0;
  std::string writerName;
  int32_t number = 0;
  int32_t field36 = 0;
  DateTime created;
  DateTime secondStamp;
  DateTime start;
  DateTime end;
  std::string title;
  int64_t recordOffset = 0;
};

}  // namespace qor
