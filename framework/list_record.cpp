#include "framework/list_record.h"

#include <cstdio>
#include <iterator>

namespace qor {
namespace {

bool HasShiftedTitle(const ListRecord& record) { return record.type == 2 || record.type == 3; }

using L = ListRecord;
constexpr RecordField<ListRecord> kFields[] = {
    {FieldKind::kUint8, &L::state, L::kStateOffset},
    {FieldKind::kUint8, &L::kind, L::kKindOffset},
    {FieldKind::kUint8, &L::type, 2},
    {FieldKind::kInt16, &L::peerNumber, 12},
    {FieldKind::kText, &L::peerName, 14, L::kPeerNameWidth},
    {FieldKind::kInt16, &L::numberA, L::kNumberAOffset},
    {FieldKind::kInt16, &L::numberB, L::kNumberBOffset},
    {FieldKind::kTime, &L::writtenTime, 40},
    {FieldKind::kTime, &L::secondTime, 58},
    {FieldKind::kText, &L::title, 76, L::kTitleWidth, &HasShiftedTitle},
    {FieldKind::kUint8, &L::telRequest, 127},
    {FieldKind::kText, &L::telNumber, 128, L::kTelNumberWidth},
    {FieldKind::kInt16, &L::count, 150},
    {FieldKind::kDate, &L::expiry, L::kExpiryOffset},
};

}  // namespace

ListRecord::ListRecord(std::string_view record, int64_t offset) : recordOffset(offset) {
  UnpackFields<ListRecord>(kFields, record, *this);
}

std::shared_ptr<const StoredRecords<ListRecord>> ListRecord::Stored(std::string bytes) {
  return StoreRecords<ListRecord>(std::move(bytes), kSize);
}

uint8_t ListRecord::StoredState(std::string_view record) {
  return static_cast<uint8_t>(record[kStateOffset]);
}

uint8_t ListRecord::StoredKind(std::string_view record) {
  return static_cast<uint8_t>(record[kKindOffset]);
}

int16_t ListRecord::StoredNumberA(std::string_view record) {
  return fields::ReadInt16(record, kNumberAOffset);
}

int16_t ListRecord::StoredNumberB(std::string_view record) {
  return fields::ReadInt16(record, kNumberBOffset);
}

ListDate ListRecord::StoredExpiry(std::string_view record) {
  return UnpackDate(record, kExpiryOffset);
}

std::string ListRecord::GetStateText() const {
  static const char* const kStates[] = {"未読", "受信", "削除"};
  return state < std::size(kStates) ? kStates[state] : "";
}

std::string ListRecord::GetDateText() const {
  char text[64];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", writtenTime.year,
                writtenTime.month, writtenTime.day, writtenTime.hour, writtenTime.minute);
  return text;
}

std::string ListRecord::GetExpiryText() const {
  if (expiry.day == 0) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", expiry.year, expiry.month, expiry.day);
  return text;
}

std::optional<std::string> ListRecord::Pack() const {
  std::string record(kSize, '\0');
  if (!PackFields<ListRecord>(kFields, *this, record)) return std::nullopt;
  return record;
}

}  // namespace qor
