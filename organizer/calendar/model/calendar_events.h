#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "organizer/calendar/model/calendar_grid_model.h"

namespace qor {

// The calendar window's events: the event list of the user folder, expanded around the
// year shown, handed to the grid as its day lookup.
class CalendarEvents {
 public:
  CalendarEvents();
  ~CalendarEvents();
  CalendarEvents(const CalendarEvents&) = delete;
  CalendarEvents& operator=(const CalendarEvents&) = delete;

  // LoadEventList of the path, then the expansion around the year.
  void Load(const std::string& path, int32_t year);
  // EnsureYear: expands around the year unless it is the one expanded.
  void EnsureYear(int32_t year);
  int32_t ExpandedYear() const;
  // The day lookup of the grid; it stays valid for the life of this object.
  CalendarGridModel::EventLookup Lookup() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qor
