/*
 * Tests record lists for a broken length and holds the messages about them until TakeNotices
 * collects them. told_ remembers the last reported form of each path, which keeps repeated looks
 * quiet.
 */
#include "main/broken_list_notices.h"

#include <sys/stat.h>

#include "platform/shared_file.h"

namespace qor {

bool BrokenListNotices::IsBroken(const std::string& path, size_t recordSize, int64_t maxRecords,
                                 RecordLengthRule rule) {
  struct stat st;
  if (!StatPath(path, &st) || IsWholeRecordList(st.st_size, recordSize, maxRecords)) {
    told_.erase(path);  // a list broken again later is told again
    return false;
  }
  const FileStamp form = FileStamp::Of(st);
  // try_emplace leaves an existing entry alone, so it->second is still the form reported before
  // and can be compared with the present one.
  auto [it, added] = told_.try_emplace(path, form);
  if (added || !(it->second == form)) {
    it->second = form;
    pending_.push_back(RecordFormatMessage(path, rule));
  }
  return true;
}

std::vector<std::string> BrokenListNotices::TakeNotices() {
  std::vector<std::string> notices;
  notices.swap(pending_);
  return notices;
}

}  // namespace qor
