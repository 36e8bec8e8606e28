#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/record_bytes.h"

namespace qor::test {

// A day as a record stamp takes it: year, month 1-12, day; day 0 leaves the stamp unset.
struct StampDay {
  int year = 0;
  int month = 0;
  int day = 0;
};

// One event of evnlst.qor as an event-entry program would write it, field by field.
struct EventFields {
  std::string title;  // CP932 bytes, stored shifted
  StampDay start;
  StampDay end;
  int rule = 16;
  int step = 1;
  int dateMode = 1;
  int endMode = 1;
  StampDay periodStart;
  StampDay periodEnd;
  int64_t count = 0;
  int shift = 0;
  int category = 0;
  int week = 1;
  int weekday = 0;
  int64_t length = 1;
  int holidayColor = 0;
};

// The six stamp fields second, minute, hour, day, month 0-11, full year.
inline std::string StampBytes(const StampDay& day) {
  return day.day == 0 ? std::string(12, '\0') : Le16({0, 0, 0, day.day, day.month - 1, day.year});
}

inline std::string EventBytes(const EventFields& e) {
  return Bytes(512, {{3, "\x02"},
                     {76, StampBytes(e.start)},
                     {94, StampBytes(e.end)},
                     {112, ShiftedBytes(e.title)},
                     {240, Le16({e.dateMode})},
                     {244, Le16({e.week, e.weekday})},
                     {248, Le32(e.length)},
                     {252, Le16({e.endMode})},
                     {254, StampBytes(e.periodStart)},
                     {272, StampBytes(e.periodEnd)},
                     {292, Le32(e.count)},
                     {296, Le16({e.shift, e.category, e.rule, e.step})},
                     {304, std::string(1, static_cast<char>(e.holidayColor))}});
}

// The bytes of evnlst.qor holding the events in order.
inline std::string EventListBytes(const std::vector<EventFields>& events) {
  std::string bytes;
  for (const EventFields& event : events) bytes += EventBytes(event);
  return bytes;
}

}  // namespace qor::test
