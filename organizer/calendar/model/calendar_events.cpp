/*
 * Holds the loaded event list behind a private pointer and turns a day's listings into the grid's
 * own records. Load reads the list and expands it around a year; EnsureYear then repeats only the
 * expansion when another year is shown. The lookup reads whatever is expanded at the time of the
 * call.
 */
#include "organizer/calendar/model/calendar_events.h"

#include "organizer/calendar/events/event_calendar.h"

namespace qor {

struct CalendarEvents::Impl {
  EventCalendar calendar;
};

CalendarEvents::CalendarEvents() : impl_(std::make_unique<Impl>()) {}
CalendarEvents::~CalendarEvents() = default;

void CalendarEvents::Load(const std::string& path, int32_t year) {
  // The calendar reads no result: a list of bad length has told so and loads empty.
  impl_->calendar.LoadEventList(path);
  impl_->calendar.ExpandYear(year);
}

void CalendarEvents::EnsureYear(int32_t year) {
  if (year != impl_->calendar.ExpandedYear()) impl_->calendar.ExpandYear(year);
}

int32_t CalendarEvents::ExpandedYear() const { return impl_->calendar.ExpandedYear(); }

CalendarGridModel::EventLookup CalendarEvents::Lookup() const {
  const EventCalendar* calendar = &impl_->calendar;
  // Captures a raw pointer into impl_, so later loads and expansions show through the same lookup
  // without setting it again.
  return [calendar](const std::string& key, std::vector<CalendarGridEvent>* events) {
    const EventDay* day = calendar->Lookup(key);
    // A day without listings leaves the vector as it came.
    if (!day) return;
    for (const EventListing& listing : *day) {
      const EventItem& event = listing.Event();
      events->push_back({event.GetTitle(), event.category, event.start.year,
                         event.holidayColor != 0, listing.shifted});
    }
  };
}

}  // namespace qor
