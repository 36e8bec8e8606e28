#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "organizer/calendar/calendar_date.h"
#include "organizer/calendar/events/event_item.h"
#include "organizer/calendar/events/event_list.h"

namespace qor {

// One listing of an event under a day. shifted tells a listing that a weekend shift moved
// off its own date: only such a holiday listing reads "振替休日".
struct EventListing {
  const EventItem* event = nullptr;
  bool shifted = false;

  const EventItem& Event() const { return *event; }
};

// The events of a day in the order they were listed. The events belong to the list.
using EventDay = std::vector<EventListing>;
// "%04d%02d%02d" of a day -> its events.
using EventDayMap = std::unordered_map<std::string, EventDay>;

// The events of a user's event list expanded over three years around a shown year.
class EventCalendar {
 public:
  // Work allowed for one event's expansion (steps and days walked); an event that asks
  // for more is listed as far as it got. No event an entry program writes comes near it.
  static constexpr int64_t kWorkPerEvent = int64_t{1} << 20;

  // Loads evnlst.qor (writers denied): the number of events, or -1 for a list whose length
  // is not a multiple of 512 ("<path>ファイルの形式が違います" was shown; the list stays
  // empty). A list that cannot be opened loads as empty without a message. The day map is
  // emptied first, so nothing points at the old events while the message is open; expand
  // again after loading.
  int LoadEventList(const std::string& path);

  // Expands the events over 1 January of year - 1 to 31 December of year + 1.
  void ExpandYear(int32_t year);
  // Expands the events over the days a to b (eight-digit numbers): the number of events
  // processed. Occurrences are listed only inside a..b.
  int ExpandEvents(int32_t rangeStart, int32_t rangeEnd);
  // Lists the event under day r after the weekend shift; r follows the shift, so the
  // days after it in the same occurrence continue from the moved date.
  void AddOccurrence(CalendarDate& r, const EventItem& event);
  // Empties the day map; the events stay in the list.
  void ClearDays();

  // The events listed under "%04d%02d%02d"; nullptr when there are none.
  const EventDay* Lookup(const std::string& dayKey) const;
  const EventDayMap& Days() const { return days_; }
  int32_t ExpandedYear() const { return expandedYear_; }
  const CalendarDate& RangeStart() const { return rangeStart_; }
  const CalendarDate& RangeEnd() const { return rangeEnd_; }
  const EventList& Events() const { return events_; }

 private:
  void ExpandEvent(const EventItem& event, int32_t from, int32_t to);
  void List(const CalendarDate& day, const EventItem& event, bool shifted);

  EventDayMap days_;
  int32_t expandedYear_ = 0;
  CalendarDate rangeStart_;
  CalendarDate rangeEnd_;
  EventList events_;
  // The bounds of the running expansion (eight-digit numbers) and the work left for the
  // running event.
  int32_t listFrom_ = 0;
  int32_t listTo_ = 0;
  int64_t workLeft_ = 0;
};

}  // namespace qor
