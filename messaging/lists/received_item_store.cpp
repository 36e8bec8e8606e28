#include "messaging/lists/received_item_store.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "framework/attachment_list.h"
#include "framework/lock_file.h"
#include "framework/retry_file.h"
#include "messaging/common/item_store.h"
#include "messaging/lists/list_compaction.h"
#include "messaging/lists/list_record_edit.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

namespace qor {
namespace {

constexpr unsigned kReadFlags = kModeRead | kShareDenyWrite;
constexpr int64_t kRecordSize = static_cast<int64_t>(ListRecord::kSize);

std::string WithoutTrailingSeparator(std::string folder) {
  while (folder.size() > 1 && folder.back() == kPathSeparator) folder.pop_back();
  return folder;
}

int OwnNumberOf(const std::string& lockText) {
  if (!IsUserFolderText(lockText)) return 0;
  return std::stoi(lockText);
}

std::string TelephoneTitle(const ListRecord& r) {
  return r.kind == ToByte(ItemKind::kTelephoneMemo) ? r.GetTitle() + "様から電話です" : r.GetTitle();
}

}  // namespace

ReceivedItemStore::ReceivedItemStore(const std::string& userFolder, std::string lockText)
    : userFolder_(WithoutTrailingSeparator(userFolder)),
      networkFolder_(FolderOf(userFolder_)),
      lockText_(std::move(lockText)),
      ownNumber_(OwnNumberOf(lockText_)) {
  items_.folder = userFolder_;
  items_.path = userFolder_.empty() ? std::string() : ItemFilePath(userFolder_, ItemFile::kReceivedList);
}

ReceivedItemStore::Stamp ReceivedItemStore::CurrentStamp() const {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(items_.path, error);
  if (error || !std::filesystem::is_regular_file(status)) return {};
  const auto size = std::filesystem::file_size(items_.path, error);
  return {FileLastWriteTime(items_.path), error ? -1 : static_cast<int64_t>(size)};
}

int ReceivedItemStore::Load() {
  if (items_.path.empty()) return -1;
  CLockFile lock;
  if (!lock.AcquireLockFile(JoinPath(userFolder_, "rcvlst.loc"), lockText_)) return -1;
  items_.RemoveAll();
  loadedOnce_ = true;
  SharedFile file;
  if (!OpenWithRetry(file, items_.path, kReadFlags)) {
    loaded_ = CurrentStamp();
    lock.ReleaseLockFile();
    return 1;
  }
  const int64_t length = file.Length();
  if (length < 0 || length % kRecordSize != 0) {
    const Stamp stamp{file.LastWriteTime(), length};
    file.Close();
    lock.ReleaseLockFile();
    loaded_ = stamp;
    // Told once for each change of the file, not at every reload of the same bad file.
    if (!reportedBad_ || !(reportedBadLength_ == stamp)) {
      reportedBad_ = true;
      reportedBadLength_ = stamp;
      ShowAppMessage(items_.path + "ファイルの形式が違います");
    }
    return -1;
  }
  std::string bytes;
  const bool read = file.ReadAll(&bytes);
  loaded_ = {file.LastWriteTime(), length};
  items_.lastWriteTime = loaded_.lastWrite;
  file.Close();
  lock.ReleaseLockFile();
  if (!read) return 1;
  const std::string_view all(bytes);
  for (size_t at = 0; at + ListRecord::kSize <= all.size(); at += ListRecord::kSize) {
    items_.Add(ListRecord(all.substr(at, ListRecord::kSize), static_cast<int64_t>(at)));
  }
  return 1;
}

bool ReceivedItemStore::IsListFileUnchanged() const {
  return loadedOnce_ && CurrentStamp() == loaded_;
}

std::string ReceivedItemStore::SenderListPath(const ListRecord& record) const {
  return PeerSentListPath(networkFolder_, record.peerNumber);
}

bool ReceivedItemStore::MarkRead(int index) {
  if (index < 0 || index >= items_.GetSize()) return false;
  ListRecord& record = items_.GetAt(index);
  if (record.state != ToByte(ItemState::kUnread)) return false;
  record.state = ToByte(ItemState::kRead);
  SetReadTimeNow(record);
  // The own list's outcome is not examined: the viewer opens all the same.
  RewriteRecord(items_, index);
  if (const std::string sent = SenderListPath(record); !sent.empty()) {
    ListRecord copy = record;
    copy.recordOffset = -1;  // the sender's copy lies elsewhere in its own list
    WriteBackRecord(copy, ItemMatch::Peer(record, ownNumber_), sent);
  }
  return true;
}

bool ReceivedItemStore::Fail(const std::string& text) {
  for (int i = 0; i < items_.GetSize(); ++i) items_.GetAt(i).deleteMark = 0;
  ShowAppMessage(text);
  return false;
}

void ReceivedItemStore::RemoveDependentFiles(const ListRecord& record) const {
  if (const std::string sent = SenderListPath(record); !sent.empty()) {
    MarkRecordDeleted(sent, ItemMatch::Peer(record, ownNumber_), lockText_);
  }
  // A missing body or attachment list is passed over silently.
  DeleteSharedFile(ItemFilePath(userFolder_, ItemFile::kReceivedBody, record.numberB));
  AttachmentList attachments;
  attachments.path = ItemFilePath(userFolder_, ItemFile::kReceivedAttachments, record.numberB);
  attachments.folder = userFolder_;
  if (attachments.LoadAttachmentList(attachments.path) >= 0) DeleteAttachmentFiles(attachments);
}

int ReceivedItemStore::DeleteReceivedItems() {
  if (items_.path.empty()) return 0;
  std::vector<int> marked;
  for (int i = 0; i < items_.GetSize(); ++i) {
    if (items_.GetAt(i).deleteMark) marked.push_back(i);
  }
  std::vector<int> removed;
  const CompactOutcome outcome = CompactListFile(items_.path, lockText_, [&](const std::string& record) {
    for (int index : marked) {
      if (ItemMatch::Own(items_.GetAt(index)).Matches(record)) {
        removed.push_back(index);
        return CompactVerdict::kDrop;
      }
    }
    return CompactVerdict::kKeep;
  });
  switch (outcome.result) {
    case CompactOutcome::kDone:
      break;
    case CompactOutcome::kLocked:
      for (int i = 0; i < items_.GetSize(); ++i) items_.GetAt(i).deleteMark = 0;
      return 0;
    case CompactOutcome::kOpenFailed:
      return Fail("受信簿のファイル " + items_.path + " の\nオープンに失敗しました（" +
                  std::to_string(outcome.error) + "）");
    case CompactOutcome::kCopyFailed:
      return Fail("受信簿ファイル " + items_.path + " の\n複写に失敗しました（" +
                  std::to_string(outcome.error) + "）");
    default:
      return Fail("受信簿の削除に失敗しました！！");
  }

  // Only now that the list no longer names them do the items' files go.
  std::sort(removed.begin(), removed.end());
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) RemoveDependentFiles(items_.GetAt(*it));
  for (int i = items_.GetSize() - 1; i >= 0; --i) {
    if (items_.GetAt(i).deleteMark) items_.RemoveAt(i);
  }
  // The list changed under this program too (arrivals kept): the next look reloads it.
  loadedOnce_ = false;
  return 1;
}

std::string ReceivedItemStore::ItemViewerCommandLine(int kind, int mainWindow, int frameWindow,
                                                     const std::string& userFolder,
                                                     const std::string& iniName, int number,
                                                     const std::string& loginName) {
  std::string line = kind == ToByte(ItemKind::kMail) ? "QorRMail QorConnect " : "QorRTel QorConnect ";
  line += std::to_string(mainWindow) + " " + std::to_string(frameWindow) + " ";
  line += WithoutTrailingSeparator(userFolder) + " " + iniName + " " + std::to_string(number) + " ";
  return line + loginName;
}

const std::vector<ListColumn<ListRecord>>& ReceivedItemStore::Columns() {
  static const std::vector<ListColumn<ListRecord>> columns = {
      {"状態", 100, [](const ListRecord& r) { return r.GetStateText(); }},
      {"送信日時", 100, [](const ListRecord& r) { return r.GetDateText(); }},
      {"送信元", 100, [](const ListRecord& r) { return r.GetPeerName() + "様"; }},
      {"タイトル", 100, &TelephoneTitle},
      {"受信日時", 100, [](const ListRecord& r) { return GetReadDateText(r); }},
  };
  return columns;
}

char ReceivedItemStore::RowFlag(const ListRecord& record, bool confidentialColour) {
  return confidentialColour && IsConfidential(record) ? '1' : '0';
}

}  // namespace qor
