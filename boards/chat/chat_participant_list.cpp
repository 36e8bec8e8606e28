#include "boards/chat/chat_participant_list.h"

#include <sys/stat.h>

#include <cstdint>

#include "boards/chat/chat_text_file.h"
#include "framework/record_file.h"
#include "framework/retry_file.h"
#include "platform/paths.h"
#include "platform/win32_error.h"

namespace qor {

namespace {

constexpr unsigned kHoldFlags = kModeReadWrite | kShareExclusive;
constexpr unsigned kWorkFlags = kModeCreate | kModeCreateNew | kModeWrite | kShareExclusive;
constexpr int64_t kMostListBytes = kMostUserRecords * static_cast<int64_t>(ChatParticipant::kSize);

}  // namespace

ChatParticipantList::ChatParticipantList(std::string path)
    : path_(std::move(path)), folder_(FolderOf(path_)) {}

bool ChatParticipantList::Changed() const {
  return folder_.Stamp(LastPathComponent(path_)) != stamp_;
}

bool ChatParticipantList::Load() {
  participants_.RemoveAll();
  RecordTail list;
  const int records = ReadRecordTail(path_, ChatParticipant::kSize, kMostUserRecords,
                                     RecordLengthRule::kNone, SIZE_MAX, &list);
  // Writers are denied during the read: the open's own stamp is that of the bytes read. A
  // list that could not be opened keeps none: while one stands there, the next check reads
  // it again.
  stamp_ = list.stamp;
  if (records < 0) return false;
  TakeRecords(list.bytes);
  return true;
}

bool ChatParticipantList::AppendAndLoad(const ChatParticipant& participant) {
  const std::optional<std::string> record = participant.Pack();
  SharedFile list;
  if (!record || !OpenWithRetryNoFolder(list, path_, ChatTextFile::kAppendReadFlags)) {
    Load();
    return false;
  }
  // Held exclusively from the read to the write: the list with the record added is what a
  // load after the append would read.
  const int64_t length = list.LengthAtOpen();
  const bool listed = length + static_cast<int64_t>(record->size()) <= kMostListBytes;
  std::string bytes;
  if (listed) {
    bytes.resize(static_cast<size_t>(length));
    if (list.ReadAt(bytes.data(), bytes.size(), 0) != length) bytes.clear();
  }
  const bool read = listed && bytes.size() == static_cast<size_t>(length);
  if (!ChatTextFile::AppendToHeld(list, *record)) {
    list.Close();
    Load();
    return false;
  }
  participants_.RemoveAll();
  // The stamp as this write left the list: the next check finds it unchanged. A list too
  // long to load keeps it too (Load refuses it), one that could not be read does not.
  struct stat st;
  const bool known = (read || !listed) && fstat(list.Descriptor(), &st) == 0;
  stamp_ = known ? FileStamp::Of(st) : FileStamp();
  if (read) TakeRecords(bytes + *record);
  return true;
}

void ChatParticipantList::TakeRecords(std::string_view bytes) {
  // A shorter tail is no record.
  for (size_t at = 0; at + ChatParticipant::kSize <= bytes.size(); at += ChatParticipant::kSize) {
    ChatParticipant participant =
        ChatParticipant::FromRecord(bytes.substr(at, ChatParticipant::kSize));
    if (participant.HasUserNumber()) participants_.Add(participant);
  }
}

ChatParticipantList::LeaveResult ChatParticipantList::Remove(const std::string& path,
                                                             const std::string& workPath,
                                                             int ownNumber) {
  SharedFile list;
  int error = 0;
  if (!OpenWithRetryNoFolder(list, path, kHoldFlags, &error)) {
    return error == kErrorFileNotFound ? LeaveResult::kRoomEmpty : LeaveResult::kNotRemoved;
  }
  std::string bytes;
  if (list.Length() > kMostListBytes || !list.ReadAll(&bytes)) {
    return LeaveResult::kNotRemoved;
  }
  std::string kept;
  for (size_t at = 0; at + ChatParticipant::kSize <= bytes.size(); at += ChatParticipant::kSize) {
    const std::string_view record = std::string_view(bytes).substr(at, ChatParticipant::kSize);
    const ChatParticipant participant = ChatParticipant::FromRecord(record);
    if (participant.HasUserNumber() && participant.number != ownNumber) kept += record;
  }
  // A second leaver at the same moment finds the work copy there and removes nothing.
  SharedFile work;
  if (!OpenWithRetryNoFolder(work, workPath, kWorkFlags)) return LeaveResult::kNotRemoved;
  if (kept.empty()) {
    work.Close();
    DeleteSharedFile(workPath);
    list.Close();
    return DeleteSharedFile(path) ? LeaveResult::kRoomEmpty : LeaveResult::kNotRemoved;
  }
  const bool copied = work.Write(kept) && work.Length() == static_cast<int64_t>(kept.size());
  work.Close();
  if (!copied || !ReplaceFileAtomically(workPath, path)) {
    DeleteSharedFile(workPath);
    return LeaveResult::kNotRemoved;
  }
  return LeaveResult::kOthersRemain;
}

}  // namespace qor
