#include "organizer/calendar/model/schedule_rows.h"

#include <array>
#include <cstdio>

#include "organizer/schedule/schedule_map.h"

namespace qor {
namespace {

constexpr std::array<ListColumn<ScheduleRow>, 3> kColumns = {{
    {"開始日時", 100, [](const ScheduleRow& row) { return row.item->GetStartText(); }},
    {"終了日時", 100, [](const ScheduleRow& row) { return row.item->GetEndText(); }},
    {"予定", 100, [](const ScheduleRow& row) { return row.item->GetTitle(); }},
}};

}  // namespace

std::span<const ListColumn<ScheduleRow>> ScheduleRows::Columns() { return kColumns; }

void ScheduleRows::Fill(const ScheduleMap& map) {
  rows_.RemoveAll();
  for (const auto& [day, list] : map.Days()) {
    for (int i = 0; i < list.GetSize(); ++i) rows_.Add({&list.GetAt(i)});
  }
}

bool ScheduleRows::StartsTodayOrLater(const std::string& startText, const CalendarDate& today) {
  char mark[32];
  std::snprintf(mark, sizeof mark, "%04d/%02d/%02d      ", today.year, today.month, today.day);
  return startText > mark;
}

}  // namespace qor
