#pragma once

#include <span>
#include <string>

#include "framework/list_column.h"
#include "framework/record_array.h"
#include "organizer/calendar/calendar_date.h"

namespace qor {

class ScheduleItem;
class ScheduleMap;

// One row of the calendar's schedule list: a schedule of the document's map.
struct ScheduleRow {
  const ScheduleItem* item = nullptr;
};

// The rows of the schedule list: every schedule of the map, day by day in file order.
class ScheduleRows {
 public:
  static std::span<const ListColumn<ScheduleRow>> Columns();
  // Rows point into the map: fill again after every change of it.
  void Fill(const ScheduleMap& map);
  void Clear() { rows_.RemoveAll(); }
  const RecordArray<ScheduleRow>& Rows() const { return rows_; }
  // Whether a start text ("%04d/%02d/%02d %02d:%02d") compares after today's date
  // followed by six blanks, that is lies on today or later.
  static bool StartsTodayOrLater(const std::string& startText, const CalendarDate& today);

 private:
  RecordArray<ScheduleRow> rows_;
};

}  // namespace qor
