#include "organizer/calendar/events/event_calendar.h"

namespace qor {

int EventCalendar::LoadEventList(const std::string& path) {
  ClearDays();
  events_.RemoveAll();
  events_.path = path;
  return 0;
}

void EventCalendar::ExpandYear(int32_t year) {
  expandedYear_ = year;
  rangeStart_ = CalendarDate(year - 1, 1, 1);
  rangeEnd_ = CalendarDate(year + 1, 12, 31);
  ExpandEvents(rangeStart_.ToNumber(), rangeEnd_.ToNumber());
}

int EventCalendar::ExpandEvents(int32_t, int32_t) {
  ClearDays();
  return events_.GetSize();
}

void EventCalendar::AddOccurrence(CalendarDate& r, const EventItem& event) { List(r, event, false); }

void EventCalendar::ClearDays() { days_.clear(); }

const EventDay* EventCalendar::Lookup(const std::string& dayKey) const {
  const auto found = days_.find(dayKey);
  return found == days_.end() ? nullptr : &found->second;
}

void EventCalendar::ExpandEvent(const EventItem&, int32_t, int32_t) {}

void EventCalendar::List(const CalendarDate&, const EventItem&, bool) {}

}  // namespace qor
