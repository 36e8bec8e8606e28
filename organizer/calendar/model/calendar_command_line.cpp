/*
 * Builds the start lines for the calendar's entry programs. Each request supplies a program name
 * and its own fields, and Line adds the shared connection values; the arguments are held by
 * reference and must outlive this object.
 */
#include "organizer/calendar/model/calendar_command_line.h"

#include <cstdio>

namespace qor {
namespace {

// The entry reads the dates of a schedule it edits from the record; this field only fills
// the line.
constexpr char kEditDate[] = "19970622";

std::string DateField(const CalendarDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace

std::string CalendarCommandLine::Line(const char* program, std::vector<std::string> fields) const {
  return BuildConnectLine(program, args_.mainWindow, frameHandle_, args_.userFolder, args_.iniName,
                          fields, args_.loginName);
}

std::string CalendarCommandLine::Whereabouts(const CalendarDate& date) const {
  char user[16];
  // Pads the number to three digits, so 7 becomes 007.
  std::snprintf(user, sizeof user, "%03d", OwnUserNumber(args_));
  return Line("QorIBord", {user, DateField(date)});
}

std::string CalendarCommandLine::NewSchedule(const CalendarDate& date) const {
  return Line("QorISche", {DateField(date), "0", "0"});
}

std::string CalendarCommandLine::NewEvent(const CalendarDate& date) const {
  return Line("QorIEven", {DateField(date), "0", "0"});
}

std::string CalendarCommandLine::EditSchedule(int32_t number) const {
  // The second field tells an edit, 1, from a new entry, 0; the third carries the schedule number,
  // which is 0 for a new entry.
  return Line("QorISche", {kEditDate, "1", std::to_string(number)});
}

}  // namespace qor
