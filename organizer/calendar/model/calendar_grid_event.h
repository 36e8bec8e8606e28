#pragma once

#include <string_view>

namespace qor {

// What the grid writes of one listing of an event on a day: the day map's entries in the
// grid's own terms, so that the grid does not depend on how the events are stored.
struct CalendarGridEvent {
  std::string_view title;
  int category = 0;  // 2 holiday, 4 birthday, other: a plain event
  int startYear = 0;
  bool holidayColour = false;
  // The listing is a holiday moved off its weekend day: it reads "振替休日".
  bool shifted = false;
};

}  // namespace qor
