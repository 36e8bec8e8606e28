#include "organizer/calendar/events/event_item.h"

namespace qor {

EventItem::EventItem(std::string_view, int64_t offset, const DateTime& now)
    : created(now), secondStamp(now), start(now), end(now), periodStart(now), periodEnd(now),
      recordOffset(offset) {}

}  // namespace qor
