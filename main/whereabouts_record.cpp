/*
 * Converts a whereabouts record between its 256 bytes and the object's fields, and reads or writes
 * it as a whole file. A table drives the fields that are alike in both directions; the others are
 * handled one by one at fixed offsets. WriteWhereabouts writes to the path that ReadWhereabouts
 * remembered, so a read, even a failed one, or an assignment to path has to come first.
 */
#include "main/whereabouts_record.h"
#include "platform/clock.h"

#include "framework/record_fields.h"
#include "framework/record_layout.h"
#include "framework/retry_file.h"

namespace qor {
namespace {

// The fields that read and write alike; the writer, the entry stamp and the state differ
// between the two directions and follow in Unpack and Pack.
using W = WhereaboutsRecord;
constexpr RecordField<WhereaboutsRecord> kFields[] = {
    {FieldKind::kText, &W::name, 0, W::kNameWidth},
    {FieldKind::kText, &W::destination, 21, W::kDestinationWidth},
    {FieldKind::kInt8, &W::returnHour, 75},
    {FieldKind::kInt8, &W::returnMinute, 76},
    {FieldKind::kInt8, &W::arrivalHour, 112},
    {FieldKind::kInt8, &W::arrivalMinute, 113},
    {FieldKind::kInt8, &W::leavingHour, 115},
    {FieldKind::kInt8, &W::leavingMinute, 116},
    {FieldKind::kText, &W::returnNote, 128, W::kNoteWidth},
};
constexpr size_t kWriterOffset = 78;
constexpr size_t kEntryYears = 100, kEntryMonth = 102, kEntryDay = 103, kEntryHour = 104,
                 kEntryMinute = 105, kEntrySecond = 106;
constexpr size_t kStateOffset = 254;

// Stores the low eight bits only, so a value must lie in 0..255 to survive.
void PutByte(std::string& record, size_t offset, int value) {
  record[offset] = static_cast<char>(value & 0xFF);
}

}  // namespace

void WhereaboutsRecord::Unpack(std::string_view record) {
  UnpackFields<WhereaboutsRecord>(kFields, record, *this);
  writerRead = fields::ReadText(record, kWriterOffset, kWriterWidth);
  // The stored month counts from 0 as in std::tm, so a byte of 11 becomes 12.
  entryMonth = static_cast<int16_t>(static_cast<unsigned char>(record[kEntryMonth]) + 1);
  entryDay = static_cast<unsigned char>(record[kEntryDay]);
  entryHour = static_cast<unsigned char>(record[kEntryHour]);
  entryMinute = static_cast<unsigned char>(record[kEntryMinute]);
}

std::optional<std::string> WhereaboutsRecord::Pack(const std::tm& now) const {
  // Bytes that no field covers stay zero.
  std::string record(kSize, '\0');
  // The destination keeps its first 40 bytes, never half a character.
  if (!PackFields<WhereaboutsRecord>(kFields, *this, record) ||
      !fields::WriteText(record, kWriterOffset, kWriterWidth, writerToWrite)) {
    return std::nullopt;
  }
  // tm_year counts from 1900, so 2024 is stored as 124. Unpack reads neither the year nor the
  // second back.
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
  // A short read may have filled part of the buffer; clearing it keeps half a record out of the
  // fields.
  if (!whole) record.assign(kSize, '\0');
  const int16_t keptState = state;
  Unpack(record);
  state = keptState;
  // The cleared month byte unpacks as 0 + 1, which would pass for January; 0 shows that no record
  // was read.
  if (!whole) entryMonth = 0;
  return whole;
}

bool WhereaboutsRecord::WriteWhereabouts() {
  // Packing comes first, so a text that cannot be encoded ends the call before the file is
  // touched.
  std::optional<std::string> record = Pack(Clock::LocalNow());
  if (!record) return false;
  CRetryFile file;
  if (!file.Open(path, kModeCreate | kModeWrite | kShareExclusive)) return false;
  return file.Write(*record);
}

}  // namespace qor
