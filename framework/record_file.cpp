#include "framework/record_file.h"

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

int ReadRecordBytes(const std::string& path, size_t recordSize, int64_t maxRecords,
                    RecordLengthRule rule, std::string* bytes, int64_t* lastWriteTime,
                    bool* opened) {
  bytes->clear();
  CRetryFile file;
  const bool open = file.Open(path, kModeRead | kShareDenyWrite);
  if (opened) *opened = open;
  if (!open) return -1;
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
