#include "framework/record_file.h"

#include <cstdint>
#include <utility>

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

}  // namespace

int ReadRecordBytes(const std::string& path, size_t recordSize, int64_t maxRecords,
                    RecordLengthRule rule, std::string* bytes, int64_t* lastWriteTime,
                    bool* opened) {
  RecordTail whole;
  const int records = ReadRecordTail(path, recordSize, maxRecords, rule, SIZE_MAX, &whole, opened);
  *bytes = std::move(whole.bytes);
  if (records >= 0 && lastWriteTime) *lastWriteTime = whole.lastWriteTime;
  return records;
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
  const size_t tailCount =
      tailRecords < records && tail->stamp.Settled() ? tailRecords : records;
  tail->headBytes = (records - tailCount) * recordSize;
  // The file is held with writers denied, so its length stands; a shorter read keeps the
  // whole records it read.
  tail->bytes.resize(tailCount * recordSize);
  const int64_t read = tail->bytes.empty() ? 0
                                           : file.ReadAt(tail->bytes.data(), tail->bytes.size(),
                                                         static_cast<int64_t>(tail->headBytes));
  if (read < 0) {
    tail->bytes.clear();
    tail->headBytes = 0;
    return -1;
  }
  tail->bytes.resize(static_cast<size_t>(read) / recordSize * recordSize);
  return static_cast<int>((tail->headBytes + tail->bytes.size()) / recordSize);
}

bool ReadRecordHead(const std::string& path, const FileStamp& stamp, size_t count,
                    std::string* head) {
  head->clear();
  CRetryFile file;
  if (!file.Open(path, kModeRead | kShareDenyWrite) || file.StampAtOpen() != stamp) return false;
  head->resize(count);
  if (count > 0 && file.ReadAt(head->data(), count, 0) != static_cast<int64_t>(count)) {
    head->clear();
    return false;
  }
  return true;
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
  // Each try overwrites *record, so after a result of -1 its content means nothing.
  auto matchesAt = [&](int64_t offset) {
    return file.SeekTo(offset) && file.Read(record->data(), recordSize) == size &&
           matches(*record);
  };
  // A negative hint, or one off a record boundary, goes straight to the scan.
  if (hint >= 0 && hint % size == 0 && hint + size <= length && matchesAt(hint)) return hint;
  for (int64_t offset = 0; offset + size <= length; offset += size) {
    if (matchesAt(offset)) return offset;
  }
  return -1;
}

}  // namespace qor
