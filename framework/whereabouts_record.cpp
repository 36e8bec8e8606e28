#include "framework/whereabouts_record.h"
#include "platform/clock.h"

#include "framework/record_fields.h"
#include "framework/record_layout.h"
#include "framework/retry_file.h"
#include "platform/cp932_codec.h"
#include "platform/file_replacement.h"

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

// bord.qor held from a read to the replace; a missing one is created empty, which reads as
// the missing one, in a user folder made when missing.
constexpr unsigned kHoldFlags = kModeCreate | kModeNoTruncate | kModeReadWrite | kShareExclusive;

// Replaces the record's file whole, stamped now, while the caller holds it: a failed write
// must not leave the user shown as missing, and a writer waiting on the old file opens the
// new one.
bool ReplaceRecord(const WhereaboutsRecord& record) {
  const std::optional<std::string> bytes = record.Pack(Clock::LocalNow());
  return bytes && ReplaceFileWhole(record.path, *bytes, MissingFolder::kCreate);
}

// The record from file (none: not opened), the state kept; true when it was read whole,
// else the texts are empty and the times 0.
bool TakeRecord(WhereaboutsRecord& into, SharedFile* file) {
  std::string record(WhereaboutsRecord::kSize, '\0');
  const bool whole = file && file->Read(record.data(), record.size()) ==
                                 static_cast<int64_t>(record.size());
  if (!whole) record.assign(WhereaboutsRecord::kSize, '\0');
  const int16_t keptState = into.state;
  into.Unpack(record);
  into.state = keptState;
  if (!whole) into.entryMonth = 0;
  return whole;
}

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
  return TakeRecord(*this, file.Open(path, kModeRead | kShareDenyWrite) ? &file : nullptr);
}

bool WhereaboutsRecord::UpdateWhereabouts(const std::string& recordPath,
                                          const std::function<void(WhereaboutsRecord&)>& change) {
  path = recordPath;
  CRetryFile held;
  if (!held.Open(path, kHoldFlags)) return false;
  TakeRecord(*this, &held);
  change(*this);
  return ReplaceRecord(*this);
}

bool WhereaboutsRecord::WriteWhereabouts() {
  // Held as an update holds it, so that this write never falls between another program's
  // read and its write.
  CRetryFile held;
  return held.Open(path, kHoldFlags) && ReplaceRecord(*this);
}

}  // namespace qor
