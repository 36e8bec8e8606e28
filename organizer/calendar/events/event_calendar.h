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
  // What one event's expansion may do: steps and days walked, and listings made. An
  // event that asks for more is listed as far as it got; no event an entry program writes
  // comes near either (three years hold 1,096 days).
  static constexpr int64_t kWorkPerEvent = int64_t{1} << 18;
  static constexpr int64_t kListingsPerEvent = 8 * 1096;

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
  // Lists the event under day r after the weekend shift, when that day lies inside the
  // range of the running expansion; r follows the shift, so the days after it in the
  // same occurrence continue from the moved date.
  void AddOccurrence(CalendarDate& r, const EventItem& event);
  // Empties the day map; the events stay in the list.
  void ClearDays();

  // "%04d%02d%02d" of a day inside years 1..9999: the key the schedule map uses too.
  static std::string DayKey(const CalendarDate& day);
  // The events listed under "%04d%02d%02d"; nullptr when there are none.
  const EventDay* Lookup(const std::string& dayKey) const;
  const EventDayMap& Days() const { return days_; }
  int32_t ExpandedYear() const { return expandedYear_; }
  const CalendarDate& RangeStart() const { return rangeStart_; }
  const CalendarDate& RangeEnd() const { return rangeEnd_; }
  const EventList& Events() const { return events_; }

 private:
  void ExpandEvent(const EventItem& event, int32_t from, int32_t to);
  void ExpandDateForm(const EventItem& event, int32_t from, int32_t to);
  void ExpandWeekdayForm(const EventItem& event, int32_t from, int32_t to);
  // One occurrence: days times AddOccurrence from r on, while the days can reach the range.
  void AddOccurrenceDays(CalendarDate r, int64_t days, const EventItem& event);
  void List(const CalendarDate& day, const EventItem& event, bool shifted);
  // True while the running event may go on; every step and day spends one.
  bool Spend() { return --workLeft_ >= 0; }
  // True when no listing of an occurrence that starts on day can fall inside the range.
  bool PastRange(const CalendarDate& day) const;

  EventDayMap days_;
  int32_t expandedYear_ = 0;
  CalendarDate rangeStart_;
  CalendarDate rangeEnd_;
  EventList events_;
  // The bounds of the running expansion (eight-digit numbers) and what is left to the
  // running event.
  int32_t listFrom_ = 0;
  int32_t listTo_ = 0;
  int32_t listStartJdn_ = 0;
  int32_t listStopNumber_ = 0;  // the day the range's last listing can come from
  int64_t workLeft_ = 0;
  int64_t listingsLeft_ = 0;
};

}  // namespace qor
