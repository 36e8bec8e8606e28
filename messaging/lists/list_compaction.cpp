/*
 * Rewrites a list file by asking the caller's verdict on its records and gathering the kept ones
 * in memory before they go to disk. Control runs one way: lock, exclusive open, length check,
 * read, verdicts, copy, replace. A failure on the way ends the run with a result that tells the
 * stage. Until the replace succeeds the list itself is not written to, so an early exit has
 * nothing to undo in it.
 */
#include "messaging/lists/list_compaction.h"

#include <string_view>

#include "framework/list_record.h"
#include "framework/lock_file.h"
#include "framework/record_file.h"
#include "framework/retry_file.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

namespace qor {
namespace {

constexpr unsigned kHoldFlags = kModeRead | kShareExclusive;
constexpr unsigned kCreateFlags = kModeCreate | kModeWrite | kShareExclusive;
constexpr int64_t kRecordSize = static_cast<int64_t>(ListRecord::kSize);

}  // namespace

CompactOutcome CompactListFile(const std::string& path, const std::string& lockText,
                               const std::function<CompactVerdict(const std::string& record)>& verdict) {
  CompactOutcome outcome;
  const size_t dot = path.rfind('.');
  CLockFile lock;
  if (dot == std::string::npos || !lock.AcquireLockFile(path.substr(0, dot) + ".loc", lockText)) {
    outcome.result = CompactOutcome::kLocked;
    return outcome;
  }
  const std::string savePath = path.substr(0, dot) + ".sav";
  // From here on the lock is held, so later exits go through this helper, which gives the lock up
  // before reporting.
  const auto finish = [&](CompactOutcome::Result result) {
    lock.ReleaseLockFile();
    outcome.result = result;
    return outcome;
  };
  SharedFile list;
  if (!OpenWithRetry(list, path, kHoldFlags, &outcome.error)) return finish(CompactOutcome::kOpenFailed);
  std::string bytes;
  const int64_t oldLength = list.Length();
  if (!IsWholeRecordList(oldLength, ListRecord::kSize, kMostNumberedRecords) ||
      !list.ReadAll(&bytes)) {
    list.Close();
    return finish(CompactOutcome::kBadFormat);
  }
  std::string kept;
  const std::string_view all(bytes);
  for (size_t at = 0; at + ListRecord::kSize <= all.size(); at += ListRecord::kSize) {
    const std::string record(all.substr(at, ListRecord::kSize));
    const CompactVerdict v = verdict(record);
    if (v == CompactVerdict::kStop) {
      list.Close();
      // Drops counted before the stop never reached the file, so the caller must not see them.
      outcome.dropped = 0;
      return finish(CompactOutcome::kStopped);
    }
    if (v == CompactVerdict::kDrop) {
      ++outcome.dropped;
    } else {
      kept.append(record);
    }
  }
  SharedFile save;
  if (!OpenWithRetry(save, savePath, kCreateFlags, &outcome.error)) {
    list.Close();
    return finish(CompactOutcome::kCopyFailed);
  }
  // With 10 records and 3 dropped, the copy has to be 7 records long: 7 + 3 makes up the old
  // length. A short copy is caught here, before it can replace the list.
  const bool written =
      save.Write(kept) && save.Length() + static_cast<int64_t>(outcome.dropped) * kRecordSize == oldLength;
  save.Close();
  if (!written || !ReplaceFileAtomically(savePath, path)) {
    DeleteSharedFile(savePath);
    list.Close();
    return finish(CompactOutcome::kWriteFailed);
  }
  list.Close();
  return finish(CompactOutcome::kDone);
}

}  // namespace qor
