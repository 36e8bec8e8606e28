#pragma once

#include <cstdint>
#include <string>

#include "framework/connect_args.h"
#include "framework/widgets/qor_document.h"
#include "organizer/calendar/model/calendar_events.h"
#include "organizer/calendar/model/calendar_grid_model.h"
#include "organizer/schedule/schedule_map.h"

namespace qor {

class UserRecord;

// The calendar's document: the user's schedules and events, the view type and the first
// weekday of the grid, and the birthday. It is never saved.
class CQorCaleDoc : public CQorDocument {
  Q_OBJECT
 public:
  explicit CQorCaleDoc(const ProgramContext& context, QObject* parent = nullptr);

  // OnNewDocument: the title is the user's display name; both lists are loaded and the
  // events expanded around the current year.
  void OnNewDocument(const ConnectArgs& args, const UserRecord& own);
  // Both lists read anew from the same paths, the events expanded around the year.
  void ReloadLists(int32_t year);

  ScheduleMap& Schedules() { return schedules_; }
  const ScheduleMap& Schedules() const { return schedules_; }
  CalendarEvents& Events() { return events_; }

  int viewType = CalendarGridModel::kMonthView;
  int firstWeekday = 0;
  int32_t birthday = 0;

 private:
  std::string schedulePath_;
  std::string eventPath_;
  CalendarEvents events_;
  ScheduleMap schedules_;
};

}  // namespace qor
