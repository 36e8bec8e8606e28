/*
 * Finds the next minute at which schedules raise an alarm and keeps the schedules of that minute.
 * LoadNextAlarms makes one pass over the record file, working out each alarm minute as a sortable
 * number and starting the list afresh whenever an earlier one turns up. IsAlarmDue later compares
 * the kept minute with the clock through the same numbers.
 */
#include "main/alarm_list.h"

#include <cstdint>

#include "framework/record_file.h"
#include "organizer/schedule/schedule_record.h"
#include "organizer/schedule/schedule_stamp.h"
#include "platform/clock.h"
#include "platform/paths.h"

namespace qor {
namespace {

constexpr int kMinutesPerDay = 24 * 60;

// A minute as one number that orders like time: yyyymmdd * 10000 + hhmm.
int64_t MinuteKey(const CalendarDate& date, int hour, int minute) {
  // 5 March 2024, 09:07 becomes 20240305 * 10000 + 907 = 202403050907, too large for 32 bits,
  // hence the cast before multiplying.
  return static_cast<int64_t>(date.ToNumber()) * 10000 + hour * 100 + minute;
}

int64_t NowKey() {
  const std::tm now = Clock::LocalNow();
  return MinuteKey(CalendarDate(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday), now.tm_hour,
                   now.tm_min);
}

}  // namespace

int AlarmList::LoadNextAlarms(const std::string& path, BrokenListNotices& notices) {
  if (!FileExists(path) ||
      notices.IsBroken(path, ScheduleRecord::kSize, ScheduleRecord::kMostRecords,
                       RecordLengthRule::kMessageInline)) {
    return 0;
  }
  // Read once, so that every record is measured against the same minute even if the clock moves on
  // during the pass.
  const int64_t now = NowKey();
  int64_t best = INT64_MAX;
  int count = 0;
  ReadRecordFile(path, ScheduleRecord::kSize, ScheduleRecord::kMostRecords, RecordLengthRule::kNone,
                 [&](std::string_view record, int64_t offset) {
    if (static_cast<uint8_t>(record[ScheduleRecord::kAlarmOffset]) != ScheduleRecord::kAlarmOn) {
      return true;
    }
    const ScheduleStamp start =
        ScheduleStamp::Unpack(record.substr(ScheduleRecord::kStartOffset, ScheduleStamp::kSize));
    if (!start.IsSet()) return true;  // a schedule without a start has no alarm minute
    // Two bytes, low one first, read as a signed number; the casts to unsigned keep a byte of 0x80
    // or more from spreading its sign into the other.
    const int16_t lead = static_cast<int16_t>(
        static_cast<uint8_t>(record[ScheduleRecord::kLeadTimeOffset]) |
        static_cast<uint8_t>(record[ScheduleRecord::kLeadTimeOffset + 1]) << 8);
    const int total = start.hour * 60 + start.minute - lead;
    // Division rounded down, as plain division would round a negative total towards zero. A 00:10
    // start with a lead of 1500 gives total -1490, days -2 and inDay 1390, which is 23:10 two days
    // before.
    const int days = total >= 0 ? total / kMinutesPerDay : -((-total + kMinutesPerDay - 1) / kMinutesPerDay);
    const int inDay = total - days * kMinutesPerDay;
    const CalendarDate date =
        CalendarDate(start.year, start.month + 1, start.day).AddDaysByJdn(days);
    const int64_t key = MinuteKey(date, inDay / 60, inDay % 60);
    // An alarm in the current minute counts as past. One equal to best goes on and joins the list.
    if (key <= now || key > best) return true;
    if (key < best) {
      // The old items go only once a coming alarm is found, so a pass without one leaves the
      // earlier result whole.
      items_.RemoveAll();
      best = key;
      date_ = date;
      hour_ = inDay / 60;
      minute_ = inDay % 60;
      count = 0;
    }
    items_.Add(ScheduleItem::FromStoredRecord(record, offset));
    ++count;
    return true;
  });
  return count;
}

bool AlarmList::IsAlarmDue() const { return MinuteKey(date_, hour_, minute_) <= NowKey(); }

std::string AlarmList::JoinAlarmTitles() const {
  std::string text;
  for (int i = 0; i < items_.GetSize(); ++i) {
    if (i > 0) text += "、";
    text += items_.GetAt(i).GetTitle();
  }
  return text;
}

}  // namespace qor
