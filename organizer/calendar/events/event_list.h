#pragma once

#include <cstdint>
#include <string>

#include "framework/record_array.h"
#include "organizer/calendar/events/event_item.h"

namespace qor {

// The events of evnlst.qor in file order. Owns its items; their addresses stay while it
// lives, so the day map can point at them.
class EventList : public RecordArray<EventItem> {
 public:
  std::string folder;
  std::string path;
  int64_t lastWriteTime = 0;
};

}  // namespace qor
