#pragma once

#include "framework/record_array.h"
#include "organizer/schedule/schedule_item.h"

namespace qor {

// The schedules of one day, or the alarms due next, in file order. Owns its items.
class ScheduleList : public RecordArray<ScheduleItem> {};

}  // namespace qor
