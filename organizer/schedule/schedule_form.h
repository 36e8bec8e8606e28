#pragma once

#include <array>
#include <string>
#include <variant>

namespace qor {

// The values of the schedule entry's form (dialog 101) as its controls hold them, and the
// checks they pass before a save. The window shows these values and hands them back.
class ScheduleForm {
 public:
  // Control ids of dialog 101.
  enum ControlId : int {
    kTitleId = 1148,
    kStartYearId = 1057,
    kStartMonthId = 1058,
    kStartDayId = 1059,
    kStartHourId = 1060,
    kStartMinuteId = 1061,
    kEndYearId = 1062,
    kEndMonthId = 1063,
    kEndDayId = 1064,
    kEndHourId = 1065,
    kEndMinuteId = 1066,
    kLeadTimeId = 1068,
    kAlarmId = 1069,
    kDetailId = 1138,
    kPersonalId = 1166,
    kCommonId = 1167,
  };

  static constexpr size_t kTitleBytes = 127;
  static constexpr int kFirstYear = 1900, kLastYear = 9999;
  static constexpr int kLongestLead = 60;

  enum class Row { kStart, kEnd };

  // A moment of the start or end row.
  struct Moment {
    int year = 0;
    int month = 0;  // 1-12
    int day = 0;
    int hour = 0;
    int minute = 0;
    bool operator==(const Moment&) const = default;
  };

  // The values once every check passed.
  struct Checked {
    std::string title;
    bool alarm = false;
    int leadTime = 0;
    Moment start;
    Moment end;
    bool personal = true;
  };

  // The first value that failed: the control that gets the focus and the message for it.
  struct Failure {
    int controlId = 0;
    std::string message;
    bool operator==(const Failure&) const = default;
  };

  // Fills the five edits of a row with the numbers of a moment.
  void SetRow(Row row, const Moment& moment);

  // Checks in the form's order: title, alarm, lead time, end day, end hour, end minute, end
  // month, end year, start day, start hour, start minute, start month, start year. A day
  // must exist in its row's month (1 to 31 while that month or year is not valid yet); a
  // year of one or two digits means 1900 + n; any other year below 1900 or a text that is
  // not a whole number is refused.
  std::variant<Checked, Failure> Check() const;

  std::string title;
  bool alarm = false;
  std::string leadTime = "0";
  std::string startYear, startMonth, startDay, startHour = "0", startMinute = "0";
  std::string endYear, endMonth, endDay, endHour = "0", endMinute = "0";
  bool personal = true;  // 個人; else 共通
  std::string detail;    // the detail text, lines ended by "\n"
};

}  // namespace qor
