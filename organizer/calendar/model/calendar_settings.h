#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "organizer/calendar/model/calendar_grid_model.h"

namespace qor {

// The calendar's keys of the user settings ([Calendar], [Personal] BirthDay).
struct CalendarSettings {
  static constexpr char kSection[] = "Calendar";

  // LoadCalendarSettings: every key with its default; "" reads the defaults.
  void Load(const std::string& userSettings);
  // At close: DayCount and Type; false when a key could not be written.
  static bool SaveDayCountAndType(int dayCount, int viewType, const std::string& userSettings);

  int dayCount = 0;
  int firstWeekday = 0;
  int viewType = CalendarGridModel::kMonthView;
  int32_t birthday = 0;  // YYYYMMDD, 0 none
  std::array<uint32_t, 7> weekdayColours{255, 0, 0, 0, 0, 0, 16711680};
  uint32_t holidayColour = 255;
};

}  // namespace qor
