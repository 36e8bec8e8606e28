/*
 * Converts a reader log entry between its 32 stored bytes and its fields, and formats its time as
 * text. The stored form counts months from 0 and years from 1900 while the fields hold calendar
 * values, so the reading constructor and Pack apply opposite shifts and must change together.
 */
#include "boards/bbs/reader_record.h"

#include <cstdio>

#include "framework/record_fields.h"

namespace qor {
namespace {

constexpr size_t kUserOffset = 0, kYearOffset = 2, kMonthOffset = 4, kDayOffset = 5;
constexpr size_t kHourOffset = 6, kMinuteOffset = 7, kSecondOffset = 8;

uint8_t ByteAt(std::string_view record, size_t offset) {
  return static_cast<uint8_t>(record[offset]);
}

}  // namespace

ReaderRecord::ReaderRecord(std::string_view record)
    : userNumber(fields::ReadInt16(record, kUserOffset)),
      year(fields::ReadInt16(record, kYearOffset)),
      month(static_cast<uint8_t>(ByteAt(record, kMonthOffset) + 1)),
      day(ByteAt(record, kDayOffset)),
      hour(ByteAt(record, kHourOffset)),
      minute(ByteAt(record, kMinuteOffset)),
      second(ByteAt(record, kSecondOffset)) {
  // A stored 124 becomes 2024; a stored 2024 stays as it is, and Pack then writes it back as 124.
  if (year < 1900) year = static_cast<int16_t>(year + 1900);
}

// std::tm also counts years from 1900 and months from 0: tm_year 124 and tm_mon 0 give 2024 and 1.
ReaderRecord::ReaderRecord(int16_t reader, const std::tm& local)
    : userNumber(reader),
      year(static_cast<int16_t>(local.tm_year + 1900)),
      month(static_cast<uint8_t>(local.tm_mon + 1)),
      day(static_cast<uint8_t>(local.tm_mday)),
      hour(static_cast<uint8_t>(local.tm_hour)),
      minute(static_cast<uint8_t>(local.tm_min)),
      second(static_cast<uint8_t>(local.tm_sec)) {}

std::string ReaderRecord::Pack() const {
  std::string record(kSize, '\0');
  fields::WriteInt16(record, kUserOffset, userNumber);
  fields::WriteInt16(record, kYearOffset, static_cast<int16_t>(year - 1900));
  // The month 0 of a default entry is stored as byte 255 and wraps back to 0 on reading.
  record[kMonthOffset] = static_cast<char>(month - 1);
  record[kDayOffset] = static_cast<char>(day);
  record[kHourOffset] = static_cast<char>(hour);
  record[kMinuteOffset] = static_cast<char>(minute);
  record[kSecondOffset] = static_cast<char>(second);
  return record;
}

std::string ReaderRecord::GetReadTimeText() const {
  // The longest text has 26 characters: six for the year, three for each of the five other fields
  // and five separators.
  char text[64];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", year, month, day, hour,
                minute, second);
  return text;
}

}  // namespace qor
