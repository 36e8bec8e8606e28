/*
 * Converts a list record between its 256 bytes on disk and typed members, and formats its state
 * and times as text. One field table serves both directions: the constructor unpacks through it
 * and Pack writes through it. Stored wraps a list's bytes together with a decoder, so records can
 * be decoded singly and later.
 */
#include "framework/list_record.h"

#include <cstdio>
#include <iterator>

namespace qor {
namespace {

bool HasShiftedTitle(const ListRecord& record) { return record.type == 2 || record.type == 3; }

using L = ListRecord;
// An offset or width changed here changes reading and writing alike, and with them the format of
// existing files.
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

std::shared_ptr<const StoredRecords<ListRecord>> ListRecord::Stored(
    std::string bytes, size_t headBytes, StoredRecords<ListRecord>::ReadHead readHead) {
  return StoreRecords<ListRecord>(std::move(bytes), kSize, RecordFromBytes<ListRecord>, headBytes,
                                  std::move(readHead));
}

ListDate ListRecord::StoredExpiry(std::string_view record) {
  return UnpackDate(record, kExpiryOffset);
}

std::string ListRecord::GetStateText() const {
  static const char* const kStates[] = {"未読", "受信", "削除"};
  // state is unsigned, so the upper bound is the only check needed: 9 gives an empty text.
  return state < std::size(kStates) ? kStates[state] : "";
}

std::string ListRecord::GetDateText() const {
  const ListTime& t = writtenTime;
  // Every row of a list shows one: the usual values are put digit by digit, the others
  // (negative, or wider than their digits) formatted as they always were.
  const auto within = [](int value, int most) { return value >= 0 && value <= most; };
  if (within(t.year, 9999) && within(t.month, 99) && within(t.day, 99) && within(t.hour, 99) &&
      within(t.minute, 99)) {
    std::string text = "0000/00/00 00:00";
    const auto put = [&text](size_t end, int value) {
      // Digits go in from the right, ending just before end; the template's zeros pad the rest.
      // Month 7 puts one digit at index 6, giving "07", and 0 writes nothing. The range check
      // above keeps digits off the separators.
      for (size_t at = end; value > 0; value /= 10) text[--at] = static_cast<char>('0' + value % 10);
    };
    put(4, t.year);
    put(7, t.month);
    put(10, t.day);
    put(13, t.hour);
    put(16, t.minute);
    return text;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute);
  return text;
}

std::string ListRecord::GetExpiryText() const {
  if (expiry.day == 0) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", expiry.year, expiry.month, expiry.day);
  return text;
}

std::optional<std::string> ListRecord::Pack() const {
  // Bytes that no field covers, such as 3 to 11, are written as zero.
  std::string record(kSize, '\0');
  if (!PackFields<ListRecord>(kFields, *this, record)) return std::nullopt;
  return record;
}

}  // namespace qor
