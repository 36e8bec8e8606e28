#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "organizer/calendar/date_time.h"
#include "organizer/schedule/schedule_item.h"

namespace qor {

// One event of the event list as the calendar reads it from its 512-byte record: the
// schedule layout's fields (carried, not used but for the title and the start and end)
// with the recurrence block behind them.
class EventItem : public ScheduleItem {
 public:
  static constexpr size_t kSize = 512;

  // The recurrence block of the record, beside the schedule layout.
  static constexpr size_t kDateModeOffset = 240, kField242Offset = 242;
  static constexpr size_t kWeekOffset = 244, kWeekdayOffset = 246, kLengthOffset = 248;
  static constexpr size_t kEndModeOffset = 252;
  static constexpr size_t kPeriodStartOffset = 254, kPeriodEndOffset = 272;
  static constexpr size_t kCountOffset = 292, kShiftOffset = 296, kCategoryOffset = 298;
  static constexpr size_t kRuleOffset = 300, kStepOffset = 302, kHolidayColorOffset = 304;

  static constexpr int16_t kCategoryHoliday = 2, kCategoryBirthday = 4;
  static constexpr int16_t kRuleSpan = 1, kRuleDays = 2, kRuleWeeks = 4, kRuleMonths = 8,
                           kRuleYears = 16;
  static constexpr int16_t kDateModeStartDate = 1;
  static constexpr int16_t kEndModeUntil = 1;
  // WeekendShift values: 0x140 / 0x141 forward from Sunday (and Saturday), 0x240 / 0x241
  // back from Sunday (and Saturday).
  static constexpr int16_t kShiftSundayForward = 320, kShiftWeekendForward = 321;
  static constexpr int16_t kShiftSundayBack = 576, kShiftWeekendBack = 577;

  EventItem() = default;
  // record holds kSize bytes as stored (title shifted); offset is its byte offset in the
  // list. A stamp that is not set (or out of range) takes now.
  EventItem(std::string_view record, int64_t offset, const DateTime& now);

  bool IsHoliday() const { return category == kCategoryHoliday; }
  bool IsBirthday() const { return category == kCategoryBirthday; }

  DateTime periodStart;
  DateTime periodEnd;
  int16_t shift = 0;
  int16_t category = 0;
  int16_t rule = 0;
  int16_t dateMode = 0;
  int16_t step = 0;
  int16_t endMode = 0;
  uint8_t holidayColor = 0;
  int16_t field242 = 0;
  int16_t week = 0;
  int16_t weekday = 0;
  int32_t length = 0;
  int32_t count = 0;
};

}  // namespace qor
