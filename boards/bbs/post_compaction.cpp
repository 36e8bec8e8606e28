#include "boards/bbs/post_compaction.h"

#include <optional>
#include <vector>

#include "boards/bbs/board_store.h"
#include "boards/bbs/read_mark_bitmap.h"
#include "framework/attachment_list.h"
#include "framework/lock_file.h"
#include "framework/record_file.h"
#include "framework/retry_file.h"
#include "messaging/common/item_store.h"
#include "platform/clock.h"
#include "platform/file_stamp.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

constexpr unsigned kHoldFlags = kModeReadWrite | kShareExclusive;
constexpr unsigned kCreateNewFlags = kModeCreate | kModeCreateNew | kModeWrite | kShareExclusive;
constexpr size_t kRecordSize = ListRecord::kSize;

int DateNumber(int year, int month, int day) { return year * 10000 + month * 100 + day; }

int DateNumber(const std::tm& time) {
  return DateNumber(time.tm_year + 1900, time.tm_mon + 1, time.tm_mday);
}

bool IsToday(std::time_t moment) {
  std::tm local{};
  if (moment == 0 || localtime_r(&moment, &local) == nullptr) return false;
  return DateNumber(local) == DateNumber(Clock::LocalNow());
}

// Deletes the marker and creates it again, dated by the clock so that a program run at a
// chosen moment sees its own day.
bool RenewPurgeMarker(const std::string& path) {
  DeleteSharedFile(path);
  SharedFile marker;
  if (!OpenWithRetryNoFolder(marker, path, kCreateNewFlags)) return false;
  marker.Close();
  return SetFileLastWriteTime(path, Clock::Now());
}

// "att" + four digits + an optional extension of the stored-copy form.
bool IsStoredCopyName(const std::string& name) {
  if (name.size() < 7 || name.compare(0, 3, "att") != 0) return false;
  for (size_t i = 3; i < 7; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  const std::string extension = name.substr(7);
  return extension.empty() || StoredCopyExtension(name) == extension;
}

enum class CompactionResult { kReplaced, kListNotOpened, kCopyNotCreated, kCheckFailed };

struct Compaction {
  CompactionResult result = CompactionResult::kCheckFailed;
  std::vector<ListRecord> removed;
};

// Copies the records that remove() refuses (it is given a record's bytes) to copyName beside
// the list and replaces the list with the copy when the removed records and the copy add up
// to the list. The list is held exclusively from the copy to the replace; expectedRemoved < 0
// accepts any count.
template <class Removes>
Compaction CompactPostList(ItemList& list, const char* copyName, int expectedRemoved,
                           const Removes& remove) {
  Compaction compaction;
  const std::string copyPath = JoinPath(list.folder, copyName);
  SharedFile held;
  std::string bytes;
  // A list longer than its numbers can fill is no list to compact (nor to read whole).
  if (!OpenWithRetryNoFolder(held, list.path, kHoldFlags) ||
      held.Length() > kMostNumberedRecords * static_cast<int64_t>(kRecordSize) ||
      !held.ReadAll(&bytes)) {
    compaction.result = CompactionResult::kListNotOpened;
    return compaction;
  }
  // A copy left by a compaction that died is stale: whoever compacts holds the lock.
  int error = kErrorNone;
  SharedFile copy;
  if ((!DeleteSharedFile(copyPath, &error) && error != kErrorFileNotFound) ||
      !OpenWithRetryNoFolder(copy, copyPath, kCreateNewFlags)) {
    compaction.result = CompactionResult::kCopyNotCreated;
    return compaction;
  }
  std::string kept;
  kept.reserve(bytes.size());
  for (size_t offset = 0; offset + kRecordSize <= bytes.size(); offset += kRecordSize) {
    const std::string_view stored = std::string_view(bytes).substr(offset, kRecordSize);
    if (remove(stored)) {
      compaction.removed.emplace_back(stored, static_cast<int64_t>(offset));
    } else {
      kept.append(stored);
    }
  }
  const bool written = copy.Write(kept);
  const int64_t copied = copy.Length();
  copy.Close();
  const int removedCount = static_cast<int>(compaction.removed.size());
  const bool adds = written &&
                    removedCount * static_cast<int64_t>(kRecordSize) + copied ==
                        static_cast<int64_t>(bytes.size()) &&
                    (expectedRemoved < 0 || removedCount == expectedRemoved);
  if (!adds || !ReplaceFileAtomically(copyPath, list.path)) {
    DeleteSharedFile(copyPath);
    compaction.removed.clear();
    return compaction;
  }
  list.lastWriteTime = FileLastWriteTime(list.path);
  compaction.result = CompactionResult::kReplaced;
  return compaction;
}

// The body and reader log of a removed post; reportFailures tells the failures that are
// not a missing file.
void DeletePostFiles(const std::string& folder, int post, bool reportFailures) {
  for (const std::string& name : {PostBodyName(post), ReaderLogName(post)}) {
    const std::string path = JoinPath(folder, name);
    int error = kErrorNone;
    if (!DeleteSharedFile(path, &error) && reportFailures && error != kErrorFileNotFound) {
      ShowAppMessage(path + " ファイルの削除に失敗しました：" + std::to_string(error));
    }
  }
  // A list that cannot be opened has no copies to delete.
  DeletePostAttachments(ItemFilePath(folder, ItemFile::kReceivedAttachments, post));
}

// Whether the expiry date lies before today; a post expiring today and one without expiry
// stay.
bool IsExpiredBefore(const ListRecord::Date& expiry, int today) {
  return expiry.day != 0 && DateNumber(expiry.year, expiry.month, expiry.day) < today;
}

}  // namespace

bool PurgeExpiredPosts(ItemList& list) {
  const std::string marker = JoinPath(list.folder, kPurgeMarkerName);
  if (IsToday(FileLastWriteTime(marker))) return false;
  // Renewed first: a purge that fails below waits for the next day. A marker that cannot
  // be written leaves the purge due at the next load, which does no harm.
  RenewPurgeMarker(marker);

  CLockFile lock;
  if (!lock.AcquireLockFile(JoinPath(list.folder, kBoardLockName), list.readerText)) {
    return false;
  }
  const int today = DateNumber(Clock::LocalNow());
  const Compaction compaction =
      CompactPostList(list, kPurgeCopyName, -1, [today](std::string_view stored) {
        return IsExpiredBefore(ListRecord::StoredExpiry(stored), today);
      });
  lock.ReleaseLockFile();
  for (const ListRecord& post : compaction.removed) {
    DeletePostFiles(list.folder, post.numberB, false);
  }
  return compaction.result == CompactionResult::kReplaced;
}

bool DeletePost(ItemList& list, int index) {
  CLockFile lock;
  if (!lock.AcquireLockFile(JoinPath(list.folder, kBoardLockName), list.readerText)) {
    return false;
  }
  const int post = list.GetAt(index).numberA;
  const Compaction compaction = CompactPostList(
      list, kDeleteCopyName, 1,
      [post](std::string_view stored) { return ListRecord::StoredNumberA(stored) == post; });
  lock.ReleaseLockFile();
  static constexpr const char* kFailures[] = {
      nullptr, kPostListOpenFailedMessage, kDeleteCopyFailedMessage, kDeletePostFailedMessage};
  if (compaction.result != CompactionResult::kReplaced) {
    ShowAppMessage(kFailures[static_cast<int>(compaction.result)]);
    return false;
  }
  DeletePostFiles(list.folder, post, true);
  list.RemoveAt(index);
  return true;
}

int DeletePostAttachments(const std::string& path) {
  AttachmentList attachments;
  const int entries = attachments.LoadAttachmentList(path);
  if (entries < 0) return -1;
  for (int i = 0; i < entries; ++i) {
    const std::string name = LastPathComponent(attachments.GetAt(i).GetStoredPath());
    if (!IsStoredCopyName(name)) continue;
    const std::string copy = JoinPath(attachments.folder, name);
    // A copy already gone or held by a reader stays a stray file; the post is gone anyway.
    if (FileStamp::OfPath(copy).exists) DeleteSharedFile(copy);
  }
  DeleteSharedFile(path);
  return entries;
}

}  // namespace qor
