#include "organizer/schedule/schedule_item.h"

#include <cstdio>

#include "framework/record_fields.h"
#include "framework/shifted_text.h"
#include "organizer/schedule/schedule_record.h"
#include "organizer/schedule/schedule_stamp.h"
#include "platform/cp932_codec.h"

namespace qor {
namespace {

using Layout = ScheduleRecord;

void TakeStamp(std::string_view record, size_t offset, DateTime& target) {
  const ScheduleStamp stamp = ScheduleStamp::Unpack(record.substr(offset));
  if (stamp.IsSet()) target = stamp.ToDateTime();
}

std::string MinuteText(const DateTime& time) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", time.year, time.month, time.day,
                time.hour, time.minute);
  return text;
}

}  // namespace

ScheduleItem::ScheduleItem(std::string_view record, int64_t offset, TitleForm titleForm,
                           const DateTime* now)
    : byte0(static_cast<uint8_t>(record[Layout::kByte0Offset])),
      kind(static_cast<uint8_t>(record[Layout::kKindOffset])),
      alarm(static_cast<uint8_t>(record[Layout::kAlarmOffset])),
      byte3(static_cast<uint8_t>(record[Layout::kByte3Offset])),
      leadTime(fields::ReadInt16(record, Layout::kLeadTimeOffset)),
      writerNumber(fields::ReadInt16(record, Layout::kWriterNumberOffset)),
      writerName(fields::ReadText(record, Layout::kWriterNameOffset, Layout::kWriterNameWidth)),
      number(fields::ReadInt32(record, Layout::kNumberOffset)),
      field36(fields::ReadInt32(record, Layout::kField36Offset)),
      recordOffset(offset) {
  char stored[Layout::kTitleWidth];
  const std::string_view raw = fields::RawText(record, Layout::kTitleOffset, Layout::kTitleWidth);
  raw.copy(stored, raw.size());
  if (titleForm == TitleForm::kShifted) ShiftedText::UnshiftField(stored, raw.size());
  title = Cp932Codec::Decode(std::string_view(stored, raw.size()));
  DateTime current;
  if (now) {
    current = *now;
  } else {
    current.FromNow();
  }
  secondStamp = end = current;
  start = StoredStart(record, current);
  created = ScheduleStamp::FromStoredTime(StoredTime::Unpack(record.substr(Layout::kCreatedOffset)))
                .ToDateTime();
  TakeStamp(record, Layout::kSecondStampOffset, secondStamp);
  TakeStamp(record, Layout::kEndOffset, end);
}

DateTime ScheduleItem::StoredStart(std::string_view record, const DateTime& now) {
  DateTime start = now;
  TakeStamp(record, Layout::kStartOffset, start);
  return start;
}

std::string ScheduleItem::GetStartText() const { return MinuteText(start); }
std::string ScheduleItem::GetEndText() const { return MinuteText(end); }

}  // namespace qor
