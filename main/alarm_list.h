#pragma once

#include <string>

#include "main/broken_list_notices.h"
#include "organizer/calendar/calendar_date.h"
#include "organizer/schedule/schedule_list.h"

// The alarms that are due next: the schedules of schlst.qor whose alarm falls on the
// earliest minute after now, with that minute.
namespace qor {

class AlarmList {
 public:
  // Replaces the list with the alarms due next after the current minute; their number (0
  // when none, the file is missing or broken; the items of an earlier load then stay). A
  // broken file's message goes to notices. The alarm is the start minus the lead minutes in
  // date arithmetic: a 00:10 start with 30 minutes lead alarms at 23:40 the day before.
  int LoadNextAlarms(const std::string& path, BrokenListNotices& notices);

  // The alarm minute is not later than the current minute.
  bool IsAlarmDue() const;

  // The titles in list order, "、" between two.
  std::string JoinAlarmTitles() const;

  const ScheduleList& Items() const { return items_; }
  const CalendarDate& AlarmDate() const { return date_; }
  int AlarmHour() const { return hour_; }
  int AlarmMinute() const { return minute_; }

 private:
  ScheduleList items_;
  CalendarDate date_;
  int hour_ = 0;
  int minute_ = 0;
};

}  // namespace qor
