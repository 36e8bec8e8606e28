#include "main/whereabouts_record.h"
#include "platform/clock.h"

#include "framework/record_fields.h"
#include "framework/retry_file.h"

namespace qor {
namespace {

constexpr size_t kNameOffset = 0, kNameWidth = 21;
constexpr size_t kDestinationOffset = 21, kDestinationWidth = 41;
constexpr size_t kReturnHour = 75, kReturnMinute = 76;
constexpr size_t kWriterOffset = 78, kWriterWidth = 22;
constexpr size_t kEntryYears = 100, kEntryMonth = 102, kEntryDay = 103, kEntryHour = 104,
                 kEntryMinute = 105, kEntrySecond = 106;
constexpr size_t kArrivalHour = 112, kArrivalMinute = 113;
constexpr size_t kLeavingHour = 115, kLeavingMinute = 116;
constexpr size_t kNoteOffset = 128, kNoteWidth = 126;
constexpr size_t kStateOffset = 254;

int16_t SignedByte(std::string_view record, size_t offset) {
  return static_cast<signed char>(record[offset]);
}

void PutByte(std::string& record, size_t offset, int value) {
  record[offset] = static_cast<char>(value & 0xFF);
}

}  // namespace

void WhereaboutsRecord::Unpack(std::string_view record) {
  name = fields::ReadText(record, kNameOffset, kNameWidth);
  destination = fields::ReadText(record, kDestinationOffset, kDestinationWidth);
  returnNote = fields::ReadText(record, kNoteOffset, kNoteWidth);
  writerRead = fields::ReadText(record, kWriterOffset, kWriterWidth);
  returnHour = SignedByte(record, kReturnHour);
  returnMinute = SignedByte(record, kReturnMinute);
  arrivalHour = SignedByte(record, kArrivalHour);
  arrivalMinute = SignedByte(record, kArrivalMinute);
  leavingHour = SignedByte(record, kLeavingHour);
  leavingMinute = SignedByte(record, kLeavingMinute);
  entryMonth = static_cast<int16_t>(static_cast<unsigned char>(record[kEntryMonth]) + 1);
  entryDay = static_cast<unsigned char>(record[kEntryDay]);
  entryHour = static_cast<unsigned char>(record[kEntryHour]);
  entryMinute = static_cast<unsigned char>(record[kEntryMinute]);
}

std::optional<std::string> WhereaboutsRecord::Pack(const std::tm& now) const {
  std::string record(kSize, '\0');
  // The destination keeps its first 40 bytes, never half a character.
  if (!fields::WriteText(record, kNameOffset, kNameWidth, name) ||
      !fields::WriteText(record, kDestinationOffset, kDestinationWidth, destination) ||
      !fields::WriteText(record, kNoteOffset, kNoteWidth, returnNote) ||
      !fields::WriteText(record, kWriterOffset, kWriterWidth, writerToWrite)) {
    return std::nullopt;
  }
  PutByte(record, kReturnHour, returnHour);
  PutByte(record, kReturnMinute, returnMinute);
  PutByte(record, kArrivalHour, arrivalHour);
  PutByte(record, kArrivalMinute, arrivalMinute);
  PutByte(record, kLeavingHour, leavingHour);
  PutByte(record, kLeavingMinute, leavingMinute);
  fields::WriteInt16(record, kEntryYears, static_cast<int16_t>(now.tm_year));
  PutByte(record, kEntryMonth, now.tm_mon);
  PutByte(record, kEntryDay, now.tm_mday);
  PutByte(record, kEntryHour, now.tm_hour);
  PutByte(record, kEntryMinute, now.tm_min);
  PutByte(record, kEntrySecond, now.tm_sec);
  fields::WriteInt16(record, kStateOffset, state);
  return record;
}

bool WhereaboutsRecord::ReadWhereabouts(const std::string& recordPath) {
  path = recordPath;
  CRetryFile file;
  std::string record(kSize, '\0');
  const bool whole = file.Open(path, kModeRead | kShareDenyWrite) &&
                     file.Read(record.data(), kSize) == static_cast<int64_t>(kSize);
  file.Close();
  if (!whole) record.assign(kSize, '\0');
  const int16_t keptState = state;
  Unpack(record);
  state = keptState;
  if (!whole) entryMonth = 0;
  return whole;
}

bool WhereaboutsRecord::WriteWhereabouts() {
  std::optional<std::string> record = Pack(Clock::LocalNow());
  if (!record) return false;
  CRetryFile file;
  if (!file.Open(path, kModeCreate | kModeWrite | kShareExclusive)) return false;
  return file.Write(*record);
}

}  // namespace qor
