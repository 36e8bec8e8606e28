/*
 * Reads an event from its fixed-size record: the base class takes the schedule fields, and the
 * recurrence fields come from their own offsets. Both share one fallback moment, which the caller
 * passes in.
 */
#include "organizer/calendar/events/event_item.h"

#include "framework/record_fields.h"
#include "organizer/schedule/schedule_stamp.h"

namespace qor {
namespace {

// The stamp when it is set, else now; a stamp out of range reads as not set.
DateTime StampOr(std::string_view record, size_t offset, const DateTime& now) {
  // The view runs from the offset to the record's end, not just over the stamp; an offset beyond
  // the record would throw.
  const ScheduleStamp stamp = ScheduleStamp::Unpack(record.substr(offset));
  return stamp.IsSet() ? stamp.ToDateTime() : now;
}

}  // namespace

// The record must hold the full 512 bytes, as the holiday colour is indexed without a length
// check.
EventItem::EventItem(std::string_view record, int64_t offset, const DateTime& now)
    : ScheduleItem(record, offset, TitleForm::kShifted, &now),
      periodStart(StampOr(record, kPeriodStartOffset, now)),
      periodEnd(StampOr(record, kPeriodEndOffset, now)),
      shift(fields::ReadInt16(record, kShiftOffset)),
      category(fields::ReadInt16(record, kCategoryOffset)),
      rule(fields::ReadInt16(record, kRuleOffset)),
      dateMode(fields::ReadInt16(record, kDateModeOffset)),
      step(fields::ReadInt16(record, kStepOffset)),
      endMode(fields::ReadInt16(record, kEndModeOffset)),
      holidayColor(static_cast<uint8_t>(record[kHolidayColorOffset])),
      field242(fields::ReadInt16(record, kField242Offset)),
      week(fields::ReadInt16(record, kWeekOffset)),
      weekday(fields::ReadInt16(record, kWeekdayOffset)),
      length(fields::ReadInt32(record, kLengthOffset)),
      count(fields::ReadInt32(record, kCountOffset)) {}

}  // namespace qor
