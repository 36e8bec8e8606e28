/*
 * Reads the calendar's settings from the user's profile and writes back the day count and view
 * type.
 */
#include "organizer/calendar/model/calendar_settings.h"

#include <cstdlib>

#include "platform/profile_string.h"

namespace qor {
namespace {

// Colours are stored as decimal text of at most 15 characters.
constexpr size_t kColourBuffer = 16;
constexpr std::array<const char*, 7> kColourKeys = {
    "SundayColor",   "MondayColor", "TuesdayColor", "WednesdayColor",
    "ThursdayColor", "FridayColor", "SaturdayColor"};

// The fallback travels as decimal text, so a stored and a default colour are parsed alike. Text
// without a leading number gives 0, black.
uint32_t ReadColour(const char* key, uint32_t fallback, const std::string& file) {
  const std::string text =
      ReadProfileString(CalendarSettings::kSection, key, std::to_string(fallback), file, kColourBuffer);
  return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
}

}  // namespace

// Resets all fields first, so nothing of an earlier load remains and the member defaults serve as
// fallbacks for the colours.
void CalendarSettings::Load(const std::string& userSettings) {
  *this = CalendarSettings();
  if (userSettings.empty()) return;
  dayCount = ReadProfileInt(kSection, "DayCount", 0, userSettings);
  firstWeekday = ReadProfileInt(kSection, "Start", 0, userSettings);
  viewType = ReadProfileInt(kSection, "Type", CalendarGridModel::kMonthView, userSettings);
  birthday = ReadProfileInt("Personal", "BirthDay", 0, userSettings);
  for (size_t i = 0; i < kColourKeys.size(); ++i) {
    // The fallback is the value just reset: 255 for Sunday, 0 for Monday.
    weekdayColours[i] = ReadColour(kColourKeys[i], weekdayColours[i], userSettings);
  }
  holidayColour = ReadColour("HolidayColor", holidayColour, userSettings);
}

bool CalendarSettings::SaveDayCountAndType(int dayCount, int viewType,
                                           const std::string& userSettings) {
  // Without a settings file there is nothing to write, which counts as success.
  if (userSettings.empty()) return true;
  const bool count = WriteProfileInt(kSection, "DayCount", dayCount, userSettings);
  // The write stands before && so that it runs even when DayCount failed.
  return WriteProfileInt(kSection, "Type", viewType, userSettings) && count;
}

}  // namespace qor
