#include "framework/whereabouts_record.h"
#include "platform/clock.h"

#include "framework/record_fields.h"
#include "framework/record_layout.h"
#include "framework/retry_file.h"
#include "platform/cp932_codec.h"

namespace qor {
namespace {

// The fields that read and write alike; the writer, the entry stamp and the state differ
// between the two directions and follow in Unpack and Pack.
using W = WhereaboutsRecord;
constexpr RecordField<WhereaboutsRecord> kFields[] = {
    {FieldKind::kText, &W::name, 0, W::kNameWidth},
    {FieldKind::kInt8, &W::returnHour, 75},
    {FieldKind::kInt8, &W::returnMinute, 76},
    {FieldKind::kInt8, &W::arrivalHour, 112},
    {FieldKind::kInt8, &W::arrivalMinute, 113},
    {FieldKind::kInt8, &W::leavingHour, 115},
    {FieldKind::kInt8, &W::leavingMinute, 116},
    {FieldKind::kText, &W::returnNote, 128, W::kNoteWidth},
};
constexpr size_t kDestinationOffset = 21;
constexpr size_t kWriterOffset = 78;
constexpr size_t kEntryYears = 100, kEntryMonth = 102, kEntryDay = 103, kEntryHour = 104,
                 kEntryMinute = 105, kEntrySecond = 106;
constexpr size_t kStateOffset = 254;

void PutByte(std::string& record, size_t offset, int value) {
  record[offset] = static_cast<char>(value & 0xFF);
}

// The field's bytes without a lead byte left alone at their end: a destination cut at its
// 40th byte may end in half a character.
std::string_view WholeCharacters(std::string_view cp932) {
  size_t end = 0;
  while (end < cp932.size()) {
    const bool lead = Cp932Codec::IsLeadByte(static_cast<unsigned char>(cp932[end]));
    if (lead && end + 1 == cp932.size()) break;
    end += lead ? 2 : 1;
  }
  return cp932.substr(0, end);
}

}  // namespace

void WhereaboutsRecord::Unpack(std::string_view record) {
  UnpackFields<WhereaboutsRecord>(kFields, record, *this);
  destination = fields::DecodeText(
      WholeCharacters(fields::RawText(record, kDestinationOffset, kDestinationWidth)));
  writerRead = fields::ReadText(record, kWriterOffset, kWriterWidth);
  entryMonth = static_cast<int16_t>(static_cast<unsigned char>(record[kEntryMonth]) + 1);
  entryDay = static_cast<unsigned char>(record[kEntryDay]);
  entryHour = static_cast<unsigned char>(record[kEntryHour]);
  entryMinute = static_cast<unsigned char>(record[kEntryMinute]);
}

std::optional<std::string> WhereaboutsRecord::Pack(const std::tm& now) const {
  std::string record(kSize, '\0');
  const std::optional<std::string> place = Cp932Codec::Encode(destination);
  if (!place || !PackFields<WhereaboutsRecord>(kFields, *this, record) ||
      !fields::WriteText(record, kWriterOffset, kWriterWidth, writerToWrite)) {
    return std::nullopt;
  }
  // The destination is cut at its 40th byte, also inside a character; readers drop the half.
  fields::PutRaw(record, kDestinationOffset, kDestinationWidth, *place);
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
