#include "framework/list_record.h"

#include <cstdio>
#include <iterator>

#include "framework/record_fields.h"
#include "framework/shifted_text.h"
#include "platform/cp932_codec.h"

namespace qor {
namespace {

constexpr size_t kStateOffset = 0, kKindOffset = 1, kTypeOffset = 2;
constexpr size_t kPeerNumberOffset = 12;
constexpr size_t kPeerNameOffset = 14, kPeerNameWidth = 22;
constexpr size_t kNumberAOffset = 36, kNumberBOffset = 38;
constexpr size_t kWrittenOffset = 40, kSecondOffset = 58;
constexpr size_t kTitleOffset = 76, kTitleWidth = 51;
constexpr size_t kTelRequestOffset = 127;
constexpr size_t kTelNumberOffset = 128, kTelNumberWidth = 22;
constexpr size_t kCountOffset = 150;
// Expiry: six 16-bit fields 0, 0, 0, day, month 0-11, full year.
constexpr size_t kExpiryDayOffset = 176, kExpiryMonthOffset = 178, kExpiryYearOffset = 180;

bool HasShiftedTitle(uint8_t type) { return type == 2 || type == 3; }

}  // namespace

ListRecord::ListRecord(std::string_view record, int64_t offset)
    : state(static_cast<uint8_t>(record[kStateOffset])),
      kind(static_cast<uint8_t>(record[kKindOffset])),
      type(static_cast<uint8_t>(record[kTypeOffset])),
      peerNumber(fields::ReadInt16(record, kPeerNumberOffset)),
      peerName(fields::ReadText(record, kPeerNameOffset, kPeerNameWidth)),
      telRequest(static_cast<uint8_t>(record[kTelRequestOffset])),
      telNumber(fields::ReadText(record, kTelNumberOffset, kTelNumberWidth)),
      count(fields::ReadInt16(record, kCountOffset)),
      writtenTime(StoredTime::Unpack(record.substr(kWrittenOffset)).ToListTime()),
      secondTime(StoredTime::Unpack(record.substr(kSecondOffset)).ToListTime()),
      expiry{fields::ReadInt16(record, kExpiryYearOffset),
             static_cast<int16_t>(fields::ReadInt16(record, kExpiryMonthOffset) + 1),
             fields::ReadInt16(record, kExpiryDayOffset)},
      numberA(fields::ReadInt16(record, kNumberAOffset)),
      numberB(fields::ReadInt16(record, kNumberBOffset)),
      recordOffset(offset) {
  // Unshifted on the stack: the post and item loaders build thousands of these.
  char stored[kTitleWidth];
  const std::string_view raw = fields::RawText(record, kTitleOffset, kTitleWidth);
  raw.copy(stored, raw.size());
  if (HasShiftedTitle(type)) ShiftedText::UnshiftField(stored, raw.size());
  title = Cp932Codec::Decode(std::string_view(stored, raw.size()));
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
  std::optional<std::string> storedTitle = fields::EncodeForField(title, kTitleWidth);
  if (!storedTitle || !fields::WriteText(record, kPeerNameOffset, kPeerNameWidth, peerName) ||
      !fields::WriteText(record, kTelNumberOffset, kTelNumberWidth, telNumber)) {
    return std::nullopt;
  }
  if (HasShiftedTitle(type)) ShiftedText::Shift(*storedTitle);
  fields::PutRaw(record, kTitleOffset, kTitleWidth, *storedTitle);

  record[kStateOffset] = static_cast<char>(state);
  record[kKindOffset] = static_cast<char>(kind);
  record[kTypeOffset] = static_cast<char>(type);
  record[kTelRequestOffset] = static_cast<char>(telRequest);
  fields::WriteInt16(record, kPeerNumberOffset, peerNumber);
  fields::WriteInt16(record, kNumberAOffset, numberA);
  fields::WriteInt16(record, kNumberBOffset, numberB);
  fields::WriteInt16(record, kCountOffset, count);
  StoredTime::FromListTime(writtenTime).PackInto(record, kWrittenOffset);
  StoredTime::FromListTime(secondTime).PackInto(record, kSecondOffset);
  if (expiry.day != 0) {
    fields::WriteInt16(record, kExpiryDayOffset, expiry.day);
    fields::WriteInt16(record, kExpiryMonthOffset, static_cast<int16_t>(expiry.month - 1));
    fields::WriteInt16(record, kExpiryYearOffset, expiry.year);
  }
  return record;
}

}  // namespace qor
