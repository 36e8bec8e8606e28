#include "organizer/schedule/schedule_map.h"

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
  if (!DeleteSharedFile(copyPath, &error) && error != kErrorFileNotFound) return false;
  SharedFile copy;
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
  DateTime now;
  now.FromNow();
  // Schedules of one day tend to stand together: the last day's list is looked up once.
  std::string lastKey;
  ScheduleList* lastList = nullptr;
  const int read = ReadRecordFile(
      path, kRecordSize, ScheduleRecord::kMostRecords, RecordLengthRule::kMessageInline,
      [&](std::string_view record, int64_t offset) {
        std::string key =
            ScheduleStamp::Unpack(record.substr(ScheduleRecord::kStartOffset)).DayKey();
        if (!lastList || key != lastKey) {
          lastList = &days_[key];
          lastKey = std::move(key);
        }
        lastList->Add(ScheduleItem::FromStoredRecord(record, offset, &now));
        return true;
      },
      &lastWriteTime_, &opened);
  if (read < 0) {
    RemoveAll();
    return opened ? -1 : 0;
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
      if (list.GetAt(i).number != number) continue;
      list.RemoveAt(i);
      return;
    }
  }
}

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
