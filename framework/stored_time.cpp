/*
 * Converts the stored time to and from its 18 bytes, std::tm and ListTime. Unpack and PackInto
 * walk the same table of member pointers, so reading and writing cannot disagree about the order.
 * StoredTime keeps the bases of std::tm (month from 0, years since 1900), so only the two ListTime
 * conversions shift values.
 */
#include "framework/stored_time.h"

#include "framework/record_fields.h"

namespace qor {
namespace {

// The disk order of the nine fields.
constexpr int16_t StoredTime::*kFields[] = {
    &StoredTime::second, &StoredTime::minute,  &StoredTime::hour,
    &StoredTime::day,    &StoredTime::month,   &StoredTime::years,
    &StoredTime::weekday, &StoredTime::yearday, &StoredTime::dst,
};
// Nine fields of 2 bytes make 18; a field added to the table without changing kSize stops the
// build.
static_assert(std::size(kFields) * 2 == StoredTime::kSize);

}  // namespace

StoredTime StoredTime::Unpack(std::string_view bytes) {
  StoredTime time;
  size_t offset = 0;
  for (auto field : kFields) {
    // Field i lies at byte 2 * i: month, at index 4, is read from bytes 8 and 9.
    time.*field = fields::ReadInt16(bytes, offset);
    offset += 2;
  }
  return time;
}

void StoredTime::PackInto(std::string& record, size_t offset) const {
  for (auto field : kFields) {
    fields::WriteInt16(record, offset, this->*field);
    offset += 2;
  }
}

StoredTime StoredTime::FromTm(const std::tm& tm) {
  StoredTime time;
  time.second = static_cast<int16_t>(tm.tm_sec);
  time.minute = static_cast<int16_t>(tm.tm_min);
  time.hour = static_cast<int16_t>(tm.tm_hour);
  time.day = static_cast<int16_t>(tm.tm_mday);
  time.month = static_cast<int16_t>(tm.tm_mon);
  time.years = static_cast<int16_t>(tm.tm_year);
  time.weekday = static_cast<int16_t>(tm.tm_wday);
  time.yearday = static_cast<int16_t>(tm.tm_yday);
  time.dst = static_cast<int16_t>(tm.tm_isdst);
  return time;
}

std::tm StoredTime::ToTm() const {
  // Cleared as a whole because a platform's std::tm can have members beyond the nine that are set
  // below.
  std::tm tm{};
  tm.tm_sec = second;
  tm.tm_min = minute;
  tm.tm_hour = hour;
  tm.tm_mday = day;
  tm.tm_mon = month;
  tm.tm_year = years;
  tm.tm_wday = weekday;
  tm.tm_yday = yearday;
  tm.tm_isdst = dst;
  return tm;
}

StoredTime StoredTime::LocalTime(std::time_t moment) {
  std::tm tm{};
  // localtime_r fills the caller's own struct, not the static one that localtime shares between
  // calls.
  localtime_r(&moment, &tm);
  return FromTm(tm);
}

ListTime StoredTime::ToListTime() const {
  // March 2024 is stored as years 124 and month 2, and becomes 2024 and 3. FromListTime subtracts
  // the same amounts, so an unset time comes back as all zero after a round trip.
  return ListTime{static_cast<int16_t>(years + 1900), static_cast<int16_t>(month + 1),
                  day, hour, minute, second, weekday, yearday, dst};
}

StoredTime StoredTime::FromListTime(const ListTime& time) {
  StoredTime stored;
  stored.second = time.second;
  stored.minute = time.minute;
  stored.hour = time.hour;
  stored.day = time.day;
  stored.month = static_cast<int16_t>(time.month - 1);
  stored.years = static_cast<int16_t>(time.year - 1900);
  stored.weekday = time.weekday;
  stored.yearday = time.yearday;
  stored.dst = time.dst;
  return stored;
}

}  // namespace qor
