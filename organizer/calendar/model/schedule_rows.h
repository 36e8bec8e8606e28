#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "framework/list_column.h"
#include "framework/record_array.h"
#include "organizer/calendar/calendar_date.h"
#include "organizer/calendar/date_time.h"
#include "organizer/schedule/schedule_list.h"

namespace qor {

class ScheduleMap;

// One row of the calendar's schedule list: a schedule of the document's map, decoded when
// the row is first drawn, sorted or searched.
struct ScheduleRow {
  const ScheduleList* list = nullptr;
  int index = 0;
  // The start as yyyymmddhhmm (StartMinute), read from the record's bytes at the fill.
  int64_t startMinute = 0;

  const ScheduleItem& Item() const { return list->GetAt(index); }
};

// The rows of the schedule list: every schedule of the map.
class ScheduleRows {
 public:
  static std::span<const ListColumn<ScheduleRow>> Columns();
  // The rows day by day in file order. Rows point into the map: fill again after every
  // change of it.
  void Fill(const ScheduleMap& map);
  // The same rows in the order that sorting the start texts ascending (a stable sort)
  // gives them, found from the start minutes without making a text.
  void FillSortedByStart(const ScheduleMap& map);
  void Clear() { rows_.RemoveAll(); }
  const RecordArray<ScheduleRow>& Rows() const { return rows_; }

  // A start as a number that orders as its text "%04d/%02d/%02d %02d:%02d" does: every
  // field of a schedule's start is within its printed width.
  static int64_t StartMinute(const DateTime& start);
  // Whether the start text compares after today's date followed by six blanks, that is
  // the start lies on today or later.
  static bool StartsTodayOrLater(int64_t startMinute, const CalendarDate& today);

 private:
  RecordArray<ScheduleRow> rows_;
};

}  // namespace qor
