#include "boards/chat/chat_participant_list.h"

#include "boards/chat/chat_text_file.h"
#include "framework/record_file.h"
#include "framework/retry_file.h"
#include "platform/paths.h"
#include "platform/win32_error.h"

namespace qor {

namespace {

constexpr unsigned kHoldFlags = kModeReadWrite | kShareExclusive;
constexpr unsigned kWorkFlags = kModeCreate | kModeCreateNew | kModeWrite | kShareExclusive;

}  // namespace

ChatParticipantList::ChatParticipantList(std::string path)
    : path_(std::move(path)), folder_(FolderOf(path_)) {}

bool ChatParticipantList::Changed() const {
  return folder_.Stamp(LastPathComponent(path_)) != stamp_;
}

bool ChatParticipantList::Load() {
  participants_.RemoveAll();
  // The stamp before the read: a change during it shows at the next check.
  stamp_ = folder_.Stamp(LastPathComponent(path_));
  const int count = ReadRecordFile(path_, ChatParticipant::kSize, kMostUserRecords,
                                   RecordLengthRule::kNone,
                                   [this](std::string_view record, int64_t) {
                                     ChatParticipant participant = ChatParticipant::FromRecord(record);
                                     if (participant.HasUserNumber()) participants_.Add(participant);
                                     return true;
                                   });
  return count >= 0;
}

bool ChatParticipantList::Append(const std::string& path, const ChatParticipant& participant) {
  const std::optional<std::string> record = participant.Pack();
  return record && ChatTextFile::AppendBytes(path, *record);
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
  if (list.Length() > kMostUserRecords * static_cast<int64_t>(ChatParticipant::kSize) ||
      !list.ReadAll(&bytes)) {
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
