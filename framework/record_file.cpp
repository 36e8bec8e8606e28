#include "framework/record_file.h"

#include <algorithm>

#include "framework/retry_file.h"
#include "platform/message_box.h"

namespace qor {

std::string RecordFormatMessage(const std::string& path, RecordLengthRule rule) {
  return path + (rule == RecordLengthRule::kMessageLineBreak ? "\n" : "") +
         "ファイルの形式が違います";
}

bool IsWholeRecordList(int64_t length, size_t recordSize, int64_t maxRecords) {
  const auto size = static_cast<int64_t>(recordSize);
  return length >= 0 && length % size == 0 && length <= maxRecords * size;
}

namespace {

// Opens a record file for reading with writers denied and checks its length as the rule
// says: the length, or -1 (after the rule's message where it has one) with the file closed.
// *stamp (when given) is the file's at the open, also when its length is refused.
int64_t OpenRecordFile(CRetryFile& file, const std::string& path, size_t recordSize,
                       int64_t maxRecords, RecordLengthRule rule, bool* opened,
                       FileStamp* stamp = nullptr) {
  const bool open = file.Open(path, kModeRead | kShareDenyWrite);
  if (opened) *opened = open;
  if (!open) return -1;
  if (stamp) *stamp = file.StampAtOpen();
  const int64_t length = file.Length();
  if (length < 0) return -1;
  const bool tooLong = length > maxRecords * static_cast<int64_t>(recordSize);
  if (tooLong && rule == RecordLengthRule::kNone) return -1;
  if (rule != RecordLengthRule::kNone && !IsWholeRecordList(length, recordSize, maxRecords)) {
    file.Close();
    ShowAppMessage(RecordFormatMessage(path, rule), MessageButtons::kOk,
                MessageIcon::kWarning);
    return -1;
  }
  return length;
}

// Reads count bytes from offset into *bytes; false on an error or a shorter read.
bool ReadExactly(SharedFile& file, int64_t offset, size_t count, std::string* bytes) {
  bytes->resize(count);
  if (count > 0 && file.ReadAt(bytes->data(), count, offset) != static_cast<int64_t>(count)) {
    bytes->clear();
    return false;
  }
  return true;
}

}  // namespace

int ReadRecordBytes(const std::string& path, size_t recordSize, int64_t maxRecords,
                    RecordLengthRule rule, std::string* bytes, int64_t* lastWriteTime,
                    bool* opened) {
  bytes->clear();
  CRetryFile file;
  const int64_t length = OpenRecordFile(file, path, recordSize, maxRecords, rule, opened);
  if (length < 0) return -1;
  if (lastWriteTime) *lastWriteTime = file.LastWriteTime();
  // Read straight into one buffer: the file is held with writers denied, so its length
  // stands; a shorter read keeps what was read.
  bytes->resize(static_cast<size_t>(length));
  const int64_t read = file.Read(bytes->data(), bytes->size());
  if (read < 0) {
    bytes->clear();
    return -1;
  }
  file.Close();
  const size_t records = static_cast<size_t>(read) / recordSize;
  bytes->resize(records * recordSize);
  return static_cast<int>(records);
}

int ReadRecordTail(const std::string& path, size_t recordSize, int64_t maxRecords,
                   RecordLengthRule rule, size_t tailRecords, RecordTail* tail, bool* opened) {
  *tail = {};
  CRetryFile file;
  const int64_t length =
      OpenRecordFile(file, path, recordSize, maxRecords, rule, opened, &tail->stamp);
  if (length < 0) return -1;
  tail->lastWriteTime = file.LastWriteTime();
  const size_t records = static_cast<size_t>(length) / recordSize;
  // A file written in the last moments is read whole: a write of the same size could still
  // follow within its time step and leave the stamp that the head's reading checks as it is.
  const size_t tailCount = tail->stamp.Settled() ? std::min(records, tailRecords) : records;
  tail->headBytes = (records - tailCount) * recordSize;
  if (!ReadExactly(file, static_cast<int64_t>(tail->headBytes), tailCount * recordSize,
                   &tail->bytes)) {
    tail->headBytes = 0;
    return -1;
  }
  return static_cast<int>(records);
}

bool ReadRecordHead(const std::string& path, const FileStamp& stamp, size_t count,
                    std::string* head) {
  head->clear();
  CRetryFile file;
  return file.Open(path, kModeRead | kShareDenyWrite) && file.StampAtOpen() == stamp &&
         ReadExactly(file, 0, count, head);
}

int ReadRecordFile(const std::string& path, size_t recordSize, int64_t maxRecords,
                   RecordLengthRule rule, const RecordVisitor& visit, int64_t* lastWriteTime,
                   bool* opened) {
  std::string bytes;
  const int records =
      ReadRecordBytes(path, recordSize, maxRecords, rule, &bytes, lastWriteTime, opened);
  if (records < 0) return -1;
  int visited = 0;
  const std::string_view all(bytes);
  for (size_t offset = 0; offset + recordSize <= all.size(); offset += recordSize) {
    ++visited;
    if (!visit(all.substr(offset, recordSize), static_cast<int64_t>(offset))) break;
  }
  return visited;
}

int64_t FindRecord(SharedFile& file, int64_t length, size_t recordSize, int64_t hint,
                   const RecordMatcher& matches, std::string* record) {
  const auto size = static_cast<int64_t>(recordSize);
  record->assign(recordSize, '\0');
  auto matchesAt = [&](int64_t offset) {
    return file.SeekTo(offset) && file.Read(record->data(), recordSize) == size &&
           matches(*record);
  };
  if (hint >= 0 && hint % size == 0 && hint + size <= length && matchesAt(hint)) return hint;
  for (int64_t offset = 0; offset + size <= length; offset += size) {
    if (matchesAt(offset)) return offset;
  }
  return -1;
}

}  // namespace qor
