/*
 * Loads a post's reader log into a list and tells from the log's length alone whether the author
 * may still update the post.
 */
#include "boards/bbs/reader_list.h"

#include "framework/record_file.h"
#include "framework/retry_file.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

namespace qor {

int LoadReaderLog(ReaderList& list, const std::string& path) {
  list.path = path;
  list.folder = FolderOf(path);
  list.RemoveAll();
  bool opened = false;
  const int read = ReadRecordFile(
      path, ReaderRecord::kSize, kMostUserRecords, RecordLengthRule::kMessageInline,
      [&list](std::string_view record, int64_t) {
        list.Add(ReaderRecord(record));
        return true;
      },
      nullptr, &opened);
  // A failed read counts as an error only once the log was opened; otherwise the result is 1 with
  // an empty list.
  if (read < 0) {
    list.RemoveAll();
    return opened ? -1 : 1;
  }
  return 1;
}

bool AuthorMayUpdatePost(const std::string& logPath) {
  SharedFile log;
  return OpenWithRetry(log, logPath, kModeRead | kShareDenyWrite) &&
         log.Length() == static_cast<int64_t>(ReaderRecord::kSize);
}

}  // namespace qor
