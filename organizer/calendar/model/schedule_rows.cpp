#include "organizer/calendar/model/schedule_rows.h"

#include <algorithm>
#include <array>
#include <vector>

#include "organizer/schedule/schedule_map.h"

namespace qor {
namespace {

constexpr std::array<ListColumn<ScheduleRow>, 3> kColumns = {{
    {"開始日時", 100, [](const ScheduleRow& row) { return row.Item().GetStartText(); }},
    {"終了日時", 100, [](const ScheduleRow& row) { return row.Item().GetEndText(); }},
    {"予定", 100, [](const ScheduleRow& row) { return row.Item().GetTitle(); }},
}};

// Every schedule of the map day by day in file order, its start minute read from its bytes
// unless it is already an object.
std::vector<ScheduleRow> RowsOf(const ScheduleMap& map) {
  std::vector<ScheduleRow> rows;
  rows.reserve(static_cast<size_t>(map.Count()));
  const DateTime& loaded = map.LoadTime();
  for (const auto& [day, list] : map.Days()) {
    for (int i = 0; i < list.GetSize(); ++i) {
      const int64_t start = list.ValueAt(
          i, [](const ScheduleItem& item) { return ScheduleRows::StartMinute(item.start); },
          [&loaded](std::string_view record) {
            return ScheduleRows::StartMinute(ScheduleItem::StoredStart(record, loaded));
          });
      rows.push_back({&list, i, start});
    }
  }
  return rows;
}

}  // namespace

std::span<const ListColumn<ScheduleRow>> ScheduleRows::Columns() { return kColumns; }

void ScheduleRows::Fill(const ScheduleMap& map) {
  rows_.RemoveAll();
  for (const ScheduleRow& row : RowsOf(map)) rows_.Add(row);
}

void ScheduleRows::FillSortedByStart(const ScheduleMap& map) {
  rows_.RemoveAll();
  std::vector<ScheduleRow> rows = RowsOf(map);
  std::stable_sort(rows.begin(), rows.end(), [](const ScheduleRow& a, const ScheduleRow& b) {
    return a.startMinute < b.startMinute;
  });
  for (const ScheduleRow& row : rows) rows_.Add(row);
}

int64_t ScheduleRows::StartMinute(const DateTime& start) {
  return (((int64_t{start.year} * 100 + start.month) * 100 + start.day) * 100 + start.hour) * 100 +
         start.minute;
}

bool ScheduleRows::StartsTodayOrLater(int64_t startMinute, const CalendarDate& today) {
  // After the date the start text has a blank and a digit where the mark has two blanks.
  return startMinute >= StartMinute({today.year, today.month, today.day, 0, 0, 0});
}

}  // namespace qor
