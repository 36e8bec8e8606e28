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
  // How the title of the record handed over is stored.
  enum class TitleForm { kPlain, kShifted };

  // record holds ScheduleRecord::kSize bytes; offset is its byte offset in the list. A
  // stamp that is not set takes the current local time, now when given (a loader reads
  // the clock once for the whole list).
  ScheduleItem(std::string_view record, int64_t offset, TitleForm title = TitleForm::kPlain,
               const DateTime* now = nullptr);
  // The same from a record as stored, its title still shifted.
  static ScheduleItem FromStoredRecord(std::string_view record, int64_t offset,
                                       const DateTime* now = nullptr) {
    return ScheduleItem(record, offset, TitleForm::kShifted, now);
  }

  // The start a record's item holds, read from its bytes alone: its start stamp, or now
  // when that is not set.
  static DateTime StoredStart(std::string_view record, const DateTime& now);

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
