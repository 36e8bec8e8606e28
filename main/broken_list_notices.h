#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "framework/record_file.h"
#include "platform/file_stamp.h"

// The heartbeat's look at the lists it reads: a list whose length is not a whole number of
// records is broken, and its message is queued once per form of the file (FileStamp), not at every tick. The queue is shown by the caller after the tick.
namespace qor {

class BrokenListNotices {
 public:
  // True when the file exists and its length is not a whole number of records or more than
  // maxRecords of them; the first look at each new form of the broken file queues its format
  // message.
  bool IsBroken(const std::string& path, size_t recordSize, int64_t maxRecords,
                RecordLengthRule rule);

  // The queued messages, oldest first; the queue is empty afterwards.
  std::vector<std::string> TakeNotices();

 private:
  std::map<std::string, FileStamp> told_;
  std::vector<std::string> pending_;
};

}  // namespace qor
