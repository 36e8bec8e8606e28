#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "organizer/schedule/schedule_record.h"

namespace qor {

// The schedule counter schnum.qor: four bytes holding the last schedule number handed
// out, 1 to kLimit and then 1 again. Held exclusively from the read to the write.
class ScheduleNumberFile {
 public:
  static constexpr int32_t kLimit = ScheduleRecord::kMostRecords;

  // The next schedule number, or 0 when none could be handed out (held by another program
  // for all retries, access denied, write failed). A missing file is created exclusively,
  // its folder first, and the first number is 1. A number for which inUse is true (its
  // files still exist) is passed over, at most one full cycle; then 0.
  using NumberInUse = std::function<bool(int32_t)>;
  int32_t Next(const std::string& path, const NumberInUse& inUse = nullptr);

  int32_t Number() const { return number_; }
  const std::string& Path() const { return path_; }

 private:
  int32_t number_ = 0;
  std::string path_;
};

}  // namespace qor
