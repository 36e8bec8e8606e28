/*
 * Converts memos between their form in memory and the list record. A new memo is packed whole
 * through ListRecord, while an update patches a few fields in bytes already read from the list
 * file, so that the rest of the record survives. IsStoredIn tells the callers which stored record
 * is the memo's, and times pass through SixFields before they are stored.
 */
#include "organizer/memo/memo_record.h"

#include "framework/list_record.h"
#include "framework/record_fields.h"
#include "framework/shifted_text.h"
#include "platform/clock.h"
#include "platform/cp932_codec.h"

namespace qor {
namespace {

// A time as a memo stores it: the six fields second to year, or nothing at all when its
// day is 0; day of the week, day of the year and the daylight flag stay zero.
ListTime SixFields(const ListTime& time) {
  if (time.day == 0) return ListTime{};
  ListTime six = time;
  six.weekday = six.yearday = six.dst = 0;
  return six;
}

// The list records' "%04d/%02d/%02d %02d:%02d".
std::string MinuteText(const ListTime& time) {
  ListRecord record;
  record.writtenTime = time;
  return record.GetDateText();
}

}  // namespace

MemoRecord::MemoRecord(std::string_view record, int64_t offset) {
  const ListRecord stored(record, offset);
  revisionCount = stored.count;
  registered = stored.writtenTime;
  updated = stored.secondTime;
  type = stored.type;
  number = stored.numberA;
  recordOffset = offset;
  title = stored.title;
}

std::string MemoRecord::GetRegistrationText() const { return MinuteText(registered); }

std::string MemoRecord::GetUpdateText() const {
  return updated.day == 0 ? std::string() : MinuteText(updated);
}

bool MemoRecord::SetTitle(const std::string& text) {
  // The count serves only as a test that the text has a CP932 form. A title of 26 two-byte
  // characters (52 bytes) is then cut to 25.
  if (!Cp932Codec::ByteCount(text)) return false;
  title = Cp932Codec::CutUtf8(text, kTitleBytes);
  return true;
}

std::optional<std::string> MemoRecord::Pack() const {
  ListRecord stored;
  stored.type = kMemoType;
  // IsStoredIn later needs both numbers equal to the memo's, so they are set together.
  stored.numberA = stored.numberB = number;
  stored.count = revisionCount;
  stored.writtenTime = SixFields(registered);
  stored.secondTime = SixFields(updated);
  stored.title = title;
  return stored.Pack();
}

bool MemoRecord::WriteUpdatedFields(std::string& record) const {
  // Encoding comes before the first write into the record, so a title that cannot be encoded
  // leaves the record untouched.
  std::optional<std::string> storedTitle = fields::EncodeForField(title, kTitleWidth);
  if (!storedTitle) return false;
  // The shift works on the encoded bytes and must go with the type written next, which marks the
  // title as shifted.
  ShiftedText::Shift(*storedTitle);
  record[kTypeOffset] = static_cast<char>(kMemoType);
  fields::WriteInt16(record, kRevisionCountOffset, revisionCount);
  StoredTime::FromListTime(SixFields(updated)).PackInto(record, kUpdateOffset);
  fields::PutRaw(record, kTitleOffset, kTitleWidth, *storedTitle);
  return true;
}

bool MemoRecord::IsStoredIn(std::string_view record) const {
  return fields::ReadInt16(record, kNumberAOffset) == number &&
         fields::ReadInt16(record, kNumberBOffset) == number &&
         fields::ReadInt16(record, kPeerNumberOffset) == 0;
}

ListTime MemoRecord::Now() { return SixFields(StoredTime::LocalTime(Clock::Now()).ToListTime()); }

}  // namespace qor
