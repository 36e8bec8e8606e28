#include "organizer/schedule/schedule_map.h"

#include <unordered_map>

#include "framework/record_file.h"
#include "framework/retry_file.h"
#include "organizer/schedule/schedule_record.h"
#include "organizer/schedule/schedule_stamp.h"
#include "organizer/schedule/schedule_store.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

constexpr unsigned kHoldFlags = kModeReadWrite | kShareExclusive;
constexpr unsigned kCopyFlags = kModeCreate | kModeCreateNew | kModeWrite | kShareExclusive;
constexpr size_t kRecordSize = ScheduleRecord::kSize;

// The kept records of the list, and how many had the number.
struct Compaction {
  std::string kept;
  int matches = 0;
};

// Counts matches instead of stopping at the first, so the caller can refuse an ambiguous number.
// With records numbered 7, 8, 7 and number 7, kept holds 512 of the 1536 bytes and matches is 2.
Compaction WithoutNumber(const std::string& list, int32_t number) {
  Compaction result;
  result.kept.reserve(list.size());
  for (size_t offset = 0; offset + kRecordSize <= list.size(); offset += kRecordSize) {
    const std::string_view record(list.data() + offset, kRecordSize);
    if (ScheduleRecord::StoredNumber(record) == number) {
      ++result.matches;
    } else {
      result.kept.append(record);
    }
  }
  return result;
}

// Writes the copy beside the list and checks its length. A copy left by an earlier
// deletion that died is stale: whoever deletes holds the list first.
bool WriteCopy(const std::string& copyPath, const std::string& bytes) {
  int error = 0;
  // A missing copy is the normal case; any other failure to delete it ends the attempt before the
  // list is touched.
  if (!DeleteSharedFile(copyPath, &error) && error != kErrorFileNotFound) return false;
  SharedFile copy;
  // The length is compared before the copy may replace the list, so a short copy is never renamed
  // over it. On failure it is closed before it is deleted.
  if (!OpenWithRetry(copy, copyPath, kCopyFlags) || !copy.Write(bytes) ||
      copy.Length() != static_cast<int64_t>(bytes.size())) {
    copy.Close();
    DeleteSharedFile(copyPath);
    return false;
  }
  return true;
}

}  // namespace

int ScheduleMap::LoadScheduleMap(const std::string& path) {
  path_ = path;
  folder_ = FolderOf(path);
  lastWriteTime_ = 0;
  RemoveAll();
  bool opened = false;
  loadTime_.FromNow();
  std::string bytes;
  const int read = ReadRecordBytes(path, kRecordSize, ScheduleRecord::kMostRecords,
                                   RecordLengthRule::kMessageInline, &bytes, &lastWriteTime_,
                                   &opened);
  if (read < 0) return opened ? -1 : 0;
  // Each schedule is decoded when it is first asked for, with the clock as read here.
  const auto stored = StoreRecords<ScheduleItem>(
      std::move(bytes), kRecordSize, [now = loadTime_](std::string_view record, int64_t offset) {
        return ScheduleItem::FromStoredRecord(record, offset, &now);
      });
  // The day list of each start day, found by the day as a number: the key text is made
  // once for each day, not for each schedule.
  std::unordered_map<int32_t, ScheduleList*> dayLists;
  const std::string_view all(stored->bytes);
  for (size_t offset = 0; offset < all.size(); offset += kRecordSize) {
    const ScheduleStamp start = ScheduleStamp::Unpack(
        all.substr(offset + ScheduleRecord::kStartOffset, ScheduleStamp::kFieldBytes));
    ScheduleList*& list = dayLists[(start.year * 12 + start.month) * 32 + start.day];
    if (!list) list = &days_[start.DayKey()];
    list->AddStored(stored, static_cast<int64_t>(offset));
  }
  return read;
}

bool ScheduleMap::DeleteSchedule(int32_t number) {
  const std::string copyPath = JoinPath(folder_, kScheduleCopyName);
  bool replaced = false;
  {
    SharedFile list;
    std::string bytes;
    if (OpenWithRetry(list, path_, kHoldFlags) && list.ReadAll(&bytes) &&
        bytes.size() % kRecordSize == 0) {
      const Compaction compaction = WithoutNumber(bytes, number);
      replaced = compaction.matches == 1 && WriteCopy(copyPath, compaction.kept) &&
                 ReplaceFileAtomically(copyPath, path_);
      if (!replaced) DeleteSharedFile(copyPath);
    }
  }
  if (!replaced) {
    LoadScheduleMap(path_);
    return false;
  }
  lastWriteTime_ = FileLastWriteTime(path_);
  RemoveItem(number);
  return true;
}

void ScheduleMap::RemoveItem(int32_t number) {
  for (auto& [key, list] : days_) {
    for (int i = 0; i < list.GetSize(); ++i) {
      const int32_t at = list.ValueAt(
          i, [](const ScheduleItem& item) { return item.number; }, &ScheduleRecord::StoredNumber);
      if (at != number) continue;
      list.RemoveAt(i);
      return;
    }
  }
}

// Uses find, not the index operator, so asking for a day without schedules adds no empty list.
const ScheduleList* ScheduleMap::Lookup(const std::string& dayKey) const {
  const auto found = days_.find(dayKey);
  return found == days_.end() ? nullptr : &found->second;
}

int ScheduleMap::Count() const {
  int count = 0;
  for (const auto& [key, list] : days_) count += list.GetSize();
  return count;
}

}  // namespace qor
