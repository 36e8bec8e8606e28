/*
 * Converts a schedule's time stamp between its stored fields, time_t, DateTime and the text key of
 * a day. Everything read from storage passes through the year correction and then the range check,
 * so later conversions meet either a plausible stamp or the unset one. Stamps made from a time_t
 * skip that check.
 */
#include "organizer/schedule/schedule_stamp.h"


#include "framework/record_fields.h"
#include "organizer/calendar/calendar_date.h"

namespace qor {
namespace {

// Both year forms end up as a full year: 124 gives 2024, while 2024 stays. The sum stays below
// 3800, so it cannot overflow 16 bits.
int16_t FullYear(int16_t stored) {
  return stored < 1900 ? static_cast<int16_t>(stored + 1900) : stored;
}

// Day 0 passes because it marks an unset stamp, and second 60 because a tm may hold a leap second.
// The month is tested before DaysInMonth is called, so that call only gets months 1 to 12.
bool InRange(const ScheduleStamp& s) {
  return s.year >= 1 && s.year <= 9999 && s.month >= 0 && s.month <= 11 && s.day >= 0 &&
         s.day <= CalendarDate::DaysInMonth(s.year, s.month + 1) && s.hour >= 0 &&
         s.hour <= 23 && s.minute >= 0 && s.minute <= 59 && s.second >= 0 && s.second <= 60;
}

// A default stamp has day 0, so one bad field makes the whole stamp unset instead of leaving it
// half usable.
ScheduleStamp Checked(ScheduleStamp stamp) { return InRange(stamp) ? stamp : ScheduleStamp{}; }

}  // namespace

ScheduleStamp ScheduleStamp::Unpack(std::string_view bytes) {
  ScheduleStamp stamp;
  stamp.second = fields::ReadInt16(bytes, 0);
  stamp.minute = fields::ReadInt16(bytes, 2);
  stamp.hour = fields::ReadInt16(bytes, 4);
  stamp.day = fields::ReadInt16(bytes, 6);
  stamp.month = fields::ReadInt16(bytes, 8);
  stamp.year = FullYear(fields::ReadInt16(bytes, 10));
  return Checked(stamp);
}

ScheduleStamp ScheduleStamp::FromStoredTime(const StoredTime& time) {
  return Checked(ScheduleStamp{time.second, time.minute, time.hour, time.day, time.month,
                               FullYear(time.years)});
}

ScheduleStamp ScheduleStamp::FromTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return ScheduleStamp{static_cast<int16_t>(local.tm_sec),  static_cast<int16_t>(local.tm_min),
                       static_cast<int16_t>(local.tm_hour), static_cast<int16_t>(local.tm_mday),
                       static_cast<int16_t>(local.tm_mon),
                       static_cast<int16_t>(local.tm_year + 1900)};
}

// Writes 12 bytes in the order Unpack reads them; the record must already reach that far.
void ScheduleStamp::PackInto(std::string& record, size_t offset) const {
  const int16_t values[] = {second, minute, hour, day, month, year};
  for (int16_t value : values) {
    fields::WriteInt16(record, offset, value);
    offset += 2;
  }
}

DateTime ScheduleStamp::ToDateTime() const {
  DateTime time;
  time.year = year;
  // DateTime counts months from 1, the stamp from 0.
  time.month = month + 1;
  time.day = day;
  time.hour = hour;
  time.minute = minute;
  time.second = second;
  return time;
}

std::time_t ScheduleStamp::ToTime() const {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

std::string ScheduleStamp::DayKey() const {
  // In range here (a stamp out of range reads as not set): always eight digits.
  std::string key(8, '0');
  // Fills a field from its last digit backwards, end being the position just behind it. Year 2024,
  // month 2 and day 5 give "20240305"; an unset stamp gives "19000100".
  auto put = [&key](size_t end, int value, int digits) {
    for (int i = 1; i <= digits; ++i, value /= 10) key[end - i] = static_cast<char>('0' + value % 10);
  };
  put(4, year, 4);
  put(6, month + 1, 2);
  put(8, day, 2);
  return key;
}

}  // namespace qor
