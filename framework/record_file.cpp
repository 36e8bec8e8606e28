#include "framework/record_file.h"

#include "framework/retry_file.h"
#include "platform/message_box.h"

namespace qor {

std::string RecordFormatMessage(const std::string& path, RecordLengthRule rule) {
  return path + (rule == RecordLengthRule::kMessageLineBreak ? "\n" : "") +
         "ファイルの形式が違います";
}

int ReadRecordFile(const std::string& path, size_t recordSize, RecordLengthRule rule,
                   const RecordVisitor& visit, int64_t* lastWriteTime) {
  CRetryFile file;
  if (!file.Open(path, kModeRead | kShareDenyWrite)) return -1;
  const int64_t length = file.Length();
  if (length < 0) return -1;
  if (rule != RecordLengthRule::kNone && length % static_cast<int64_t>(recordSize) != 0) {
    file.Close();
    ShowAppMessage(RecordFormatMessage(path, rule), MessageButtons::kOk,
                MessageIcon::kWarning);
    return -1;
  }
  if (lastWriteTime) *lastWriteTime = file.LastWriteTime();
  std::string bytes;
  bytes.reserve(static_cast<size_t>(length));
  if (!file.ReadAll(&bytes)) return -1;
  file.Close();

  int visited = 0;
  const std::string_view all(bytes);
  for (size_t offset = 0; offset + recordSize <= all.size(); offset += recordSize) {
    ++visited;
    if (!visit(all.substr(offset, recordSize), static_cast<int64_t>(offset))) break;
  }
  return visited;
}

}  // namespace qor
