#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "framework/stored_time.h"

namespace qor {

// The 512-byte record of the schedule list schlst.qor (and of the event list), as the
// schedule entry edits it: times are local time values, the title plain text.
class ScheduleRecord {
 public:
  static constexpr size_t kSize = 512;
  // The most records of a schedule list: one per number schnum.qor hands out.
  static constexpr int64_t kMostRecords = 9999999;

  // The layout on disk.
  static constexpr size_t kByte0Offset = 0, kKindOffset = 1, kAlarmOffset = 2, kByte3Offset = 3;
  static constexpr size_t kLeadTimeOffset = 4, kWriterNumberOffset = 6;
  static constexpr size_t kWriterNameOffset = 8, kWriterNameWidth = 24;
  static constexpr size_t kNumberOffset = 32, kField36Offset = 36;
  static constexpr size_t kCreatedOffset = 40, kSecondStampOffset = 58;
  static constexpr size_t kStartOffset = 76, kEndOffset = 94;
  static constexpr size_t kTitleOffset = 112, kTitleWidth = 128;

  static constexpr uint8_t kKindPersonal = 1, kKindCommon = 2;
  static constexpr uint8_t kAlarmOn = 1, kAlarmOff = 2;
  static constexpr uint8_t kScheduleByte3 = 2;

  // The local time of that moment with second 0; a year below 1900 gets 1900 added.
  void SetStart(int year, int month, int day, int hour, int minute);
  void SetEnd(int year, int month, int day, int hour, int minute);
  // Second, minute, hour, day, month 0-11, full year of the start or end time.
  std::array<int16_t, 6> GetStartFields() const;
  std::array<int16_t, 6> GetEndFields() const;

  const std::string& GetName() const { return writerName; }
  // The title as the record stores it: CP932, at most 127 bytes, not shifted; nullopt
  // when it has no CP932 form.
  std::optional<std::string> CopyTitle() const;

  // A new record: cleared, created at that moment, byte 3 = 2, the number and the fields
  // that an edit sets. nullopt when a text has no CP932 form.
  std::optional<std::string> PackNew(const StoredTime& created) const;
  // Overwrites in a stored record the fields that an edit sets (kind, alarm, lead time,
  // writer, title, start and end); every other byte stays. False when a text has no
  // CP932 form (the record is then unchanged).
  bool WriteEditedFields(std::string& record) const;
  // Takes a stored record found at offset (its title still shifted). A stamp that is not
  // set leaves its time as it was.
  void Load(std::string_view record, int64_t offset);

  // The schedule number stored in a record.
  static int32_t StoredNumber(std::string_view record);

  uint8_t byte0 = 0;
  uint8_t kind = kKindPersonal;
  uint8_t alarm = kAlarmOff;
  uint8_t byte3 = kScheduleByte3;
  int16_t leadTime = 0;       // minutes before the start
  int16_t writerNumber = 0;
  std::string writerName;
  int32_t number = 0;
  int32_t field36 = 0;
  std::time_t created = 0;
  std::time_t secondStamp = 0;
  std::time_t start = 0;
  std::time_t end = 0;
  std::string title;
  int64_t recordOffset = 0;  // in the list; 0 for a new record
};

}  // namespace qor
