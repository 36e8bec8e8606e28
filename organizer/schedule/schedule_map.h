#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "organizer/calendar/date_time.h"
#include "organizer/schedule/schedule_list.h"

namespace qor {

// The calendar's schedules: the schedules of a list file filed under the "%04d%02d%02d"
// key of their start day, each day in file order.
class ScheduleMap {
 public:
  // Loads the list at path (writers denied). The number of schedules loaded; 0 with an
  // empty map when the list cannot be opened; -1 with an empty map when its length is
  // not a multiple of the record size or longer than schnum.qor's numbers can fill (refused
  // unread; "<path>ファイルの形式が違います" was shown).
  int LoadScheduleMap(const std::string& path);

  // Removes schedule number from the list file as a compaction: the list is held
  // exclusively from the copy to the replace, which is one rename. True when the list was
  // rewritten without it (exactly one record had that number); the item then leaves the
  // map. False otherwise: the list stays as it was and the map is loaded anew from it.
  bool DeleteSchedule(int32_t number);

  // Deletes every day list with its items.
  void RemoveAll() { days_.clear(); }

  // The schedules starting on that day; nullptr when there are none.
  const ScheduleList* Lookup(const std::string& dayKey) const;
  const std::map<std::string, ScheduleList>& Days() const { return days_; }
  int Count() const;

  const std::string& Folder() const { return folder_; }
  const std::string& Path() const { return path_; }
  int64_t LastWriteTime() const { return lastWriteTime_; }
  // The clock as the last load read it: what a schedule without a start stamp starts at.
  const DateTime& LoadTime() const { return loadTime_; }

 private:
  // Removes the first item with that number from the day lists.
  void RemoveItem(int32_t number);

  std::map<std::string, ScheduleList> days_;
  std::string folder_;
  std::string path_;
  int64_t lastWriteTime_ = 0;
  DateTime loadTime_;
};

}  // namespace qor
