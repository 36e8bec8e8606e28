#pragma once

#include <cstdint>
#include <string>

#include "framework/connect_args.h"
#include "organizer/calendar/calendar_date.h"

namespace qor {

// The command lines by which the calendar starts the whereabouts, schedule and event
// entries: its own QorConnect start with the calendar frame as CallerWindow.
class CalendarCommandLine {
 public:
  CalendarCommandLine(const ConnectArgs& args, int frameHandle)
      : args_(args), frameHandle_(frameHandle) {}

  // 行先: own user number and the date.
  std::string Whereabouts(const CalendarDate& date) const;
  // 予定: a new schedule on the date.
  std::string NewSchedule(const CalendarDate& date) const;
  // イベント: a new event on the date.
  std::string NewEvent(const CalendarDate& date) const;
  // 更新: the schedule of that number; the entry takes its dates from the record.
  std::string EditSchedule(int32_t number) const;

  // 行先 is offered for today and later days only.
  static bool CanEnterWhereabouts(const CalendarDate& date, const CalendarDate& today) {
    return date.Jdn() >= today.Jdn();
  }

 private:
  std::string Line(const char* program, std::vector<std::string> fields) const;

  const ConnectArgs& args_;
  int frameHandle_;
};

}  // namespace qor
