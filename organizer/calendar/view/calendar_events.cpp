/*
 * Keeps the path and year it is given, and hands out a lookup that adds no event to any day, so a
 * grid using it shows only schedules.
 */
#include "organizer/calendar/view/calendar_events.h"

namespace qor {

struct CalendarEvents::Impl {
  std::string path;
  int32_t year = 0;
};

CalendarEvents::CalendarEvents() : impl_(std::make_unique<Impl>()) {}
CalendarEvents::~CalendarEvents() = default;

void CalendarEvents::Load(const std::string& path, int32_t year) {
  impl_->path = path;
  impl_->year = year;
}

void CalendarEvents::EnsureYear(int32_t year) {
  if (year != impl_->year) impl_->year = year;
}

int32_t CalendarEvents::ExpandedYear() const { return impl_->year; }

CalendarGridModel::EventLookup CalendarEvents::Lookup() const {
  // Captures nothing, so it does not depend on this object's life.
  return [](const std::string&, std::vector<CalendarGridEvent>*) {};
}

}  // namespace qor
