#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/stored_time.h"
#include "organizer/schedule/schedule_record.h"
#include "organizer/schedule/schedule_store.h"

namespace qor::bench {

// The schedule list of a user folder with count schedules spread over a year in no order,
// as users add them; the list's path.
inline std::string WriteScheduleList(const std::string& userFolder, int count) {
  const std::string folder = qor::ScheduleFolder(userFolder);
  std::filesystem::create_directories(folder);
  std::string list;
  for (int n = 1; n <= count; ++n) {
    qor::ScheduleRecord record;
    record.number = n;
    record.writerNumber = 12;
    record.writerName = "山田";
    record.title = "定例会議 " + std::to_string(n);
    const int spread = n * 7919;
    record.SetStart(2025, 1 + spread % 12, 1 + spread % 28, 9 + spread % 8, spread % 60);
    record.SetEnd(2025, 1 + spread % 12, 1 + spread % 28, 10 + spread % 8, 30);
    list += record.PackNew(qor::StoredTime::LocalTime(1743466530)).value();
  }
  const std::string path = folder + "/" + qor::kScheduleListName;
  std::ofstream(path, std::ios::binary) << list;
  return path;
}

}  // namespace qor::bench
