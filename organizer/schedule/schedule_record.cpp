/*
 * Translates between a schedule being edited and its fixed-size stored record. Load fills the
 * members from stored bytes; WriteEditedFields puts the editable ones back, and PackNew builds on
 * it for a record that does not exist yet. Titles are encoded and then shifted on the way out, and
 * unshifted and then decoded on the way in. Times are time_t values in memory and pass through
 * ScheduleStamp in both directions.
 */
#include "organizer/schedule/schedule_record.h"

#include "framework/record_fields.h"
#include "framework/shifted_text.h"
#include "organizer/schedule/schedule_stamp.h"
#include "platform/cp932_codec.h"

namespace qor {
namespace {

// Accepts a full year or years since 1900: 124 becomes 2024 and then tm_year 124, the same as
// passing 2024. The month is 1 to 12 here. mktime normalizes a day beyond the month's end, so
// April 31 becomes May 1.
std::time_t LocalMoment(int year, int month, int day, int hour, int minute) {
  std::tm local{};
  local.tm_year = (year < 1900 ? year + 1900 : year) - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  // A negative value lets mktime work out whether daylight saving applies; 0 would claim standard
  // time and shift summer times by the saving.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// The order is that of the fields on disk, seconds first, with the month still counted from 0.
std::array<int16_t, 6> FieldsOf(std::time_t moment) {
  const ScheduleStamp stamp = ScheduleStamp::FromTime(moment);
  return {stamp.second, stamp.minute, stamp.hour, stamp.day, stamp.month, stamp.year};
}

// The time of a stamp when it is set.
void TakeStamp(std::string_view record, size_t offset, std::time_t& target) {
  const ScheduleStamp stamp = ScheduleStamp::Unpack(record.substr(offset));
  if (stamp.IsSet()) target = stamp.ToTime();
}

}  // namespace

void ScheduleRecord::SetStart(int year, int month, int day, int hour, int minute) {
  start = LocalMoment(year, month, day, hour, minute);
}

void ScheduleRecord::SetEnd(int year, int month, int day, int hour, int minute) {
  end = LocalMoment(year, month, day, hour, minute);
}

std::array<int16_t, 6> ScheduleRecord::GetStartFields() const { return FieldsOf(start); }
std::array<int16_t, 6> ScheduleRecord::GetEndFields() const { return FieldsOf(end); }

std::optional<std::string> ScheduleRecord::CopyTitle() const {
  return fields::EncodeForField(title, kTitleWidth);
}

int32_t ScheduleRecord::StoredNumber(std::string_view record) {
  return fields::ReadInt32(record, kNumberOffset);
}

// Both texts are encoded before the first byte is written, which is what keeps the record
// unchanged on failure. The record must already have its full size, since fields are overwritten
// in place.
bool ScheduleRecord::WriteEditedFields(std::string& record) const {
  std::optional<std::string> storedTitle = CopyTitle();
  std::optional<std::string> storedName = fields::EncodeForField(writerName, kWriterNameWidth);
  if (!storedTitle || !storedName) return false;
  ShiftedText::Shift(*storedTitle);
  record[kKindOffset] = static_cast<char>(kind);
  record[kAlarmOffset] = static_cast<char>(alarm);
  fields::WriteInt16(record, kLeadTimeOffset, leadTime);
  fields::WriteInt16(record, kWriterNumberOffset, writerNumber);
  fields::PutRaw(record, kWriterNameOffset, kWriterNameWidth, *storedName);
  fields::PutRaw(record, kTitleOffset, kTitleWidth, *storedTitle);
  ScheduleStamp::FromTime(start).PackInto(record, kStartOffset);
  ScheduleStamp::FromTime(end).PackInto(record, kEndOffset);
  return true;
}

// The zero fill leaves the second stamp with day 0, which reads back as not set. The creation time
// comes from the argument, not from the member created. The number is written only here, so
// editing a stored record keeps its number.
std::optional<std::string> ScheduleRecord::PackNew(const StoredTime& createdAt) const {
  std::string record(kSize, '\0');
  if (!WriteEditedFields(record)) return std::nullopt;
  createdAt.PackInto(record, kCreatedOffset);
  record[kByte3Offset] = static_cast<char>(kScheduleByte3);
  fields::WriteInt32(record, kNumberOffset, number);
  return record;
}

void ScheduleRecord::Load(std::string_view record, int64_t offset) {
  std::string storedTitle(fields::RawText(record, kTitleOffset, kTitleWidth));
  ShiftedText::Unshift(storedTitle);
  byte0 = static_cast<uint8_t>(record[kByte0Offset]);
  kind = static_cast<uint8_t>(record[kKindOffset]);
  alarm = static_cast<uint8_t>(record[kAlarmOffset]);
  byte3 = static_cast<uint8_t>(record[kByte3Offset]);
  leadTime = fields::ReadInt16(record, kLeadTimeOffset);
  writerNumber = fields::ReadInt16(record, kWriterNumberOffset);
  writerName = fields::ReadText(record, kWriterNameOffset, kWriterNameWidth);
  number = StoredNumber(record);
  field36 = fields::ReadInt32(record, kField36Offset);
  // Assigned without an IsSet test, so created is overwritten in every case, while the three times
  // below may keep their earlier values.
  created =
      ScheduleStamp::FromStoredTime(StoredTime::Unpack(record.substr(kCreatedOffset))).ToTime();
  TakeStamp(record, kSecondStampOffset, secondStamp);
  TakeStamp(record, kStartOffset, start);
  TakeStamp(record, kEndOffset, end);
  title = Cp932Codec::Decode(storedTitle);
  recordOffset = offset;
}

}  // namespace qor
