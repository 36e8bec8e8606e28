#include "messaging/lists/received_item_store.h"


#include "framework/attachment_list.h"
#include "messaging/common/item_store.h"
#include "messaging/lists/list_compaction.h"
#include "messaging/lists/list_record_edit.h"
#include "platform/message_box.h"
#include "platform/shared_file.h"

namespace qor {
ReceivedItemStore::ReceivedItemStore(const std::string& userFolder, std::string lockText)
    : ItemListStore(userFolder, std::move(lockText), ItemFile::kReceivedList) {}

std::string ReceivedItemStore::SenderListPath(const ListRecord& record) const {
  return PeerSentListPath(networkFolder_, record.peerNumber);
}

bool ReceivedItemStore::MarkRead(int index) {
  if (index < 0 || index >= items_.GetSize()) return false;
  ListRecord& record = items_.GetAt(index);
  if (record.state != ToByte(ItemState::kUnread)) return false;
  record.state = ToByte(ItemState::kRead);
  SetReadTimeNow(record);
  // Taken first: a box about the own list lets the list be loaded anew behind it.
  ListRecord copy = record;
  // The own list's outcome is not examined: the viewer opens all the same.
  RewriteRecord(items_, index);
  if (const std::string sent = SenderListPath(copy); !sent.empty()) {
    copy.recordOffset = -1;  // the sender's copy lies elsewhere in its own list
    WriteBackRecord(copy, ItemMatch::Peer(copy, ownNumber_), sent);
  }
  return true;
}

bool ReceivedItemStore::Fail(const std::string& text) {
  ClearMarks();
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
  // Copies: removing an item's files may show a box, and the list may be loaded anew while it
  // is open, so nothing below holds an index or a reference into it.
  std::vector<ListRecord> marked;
  for (int i = 0; i < items_.GetSize(); ++i) {
    if (items_.GetAt(i).deleteMark) marked.push_back(items_.GetAt(i));
  }
  std::vector<ListRecord> removed;
  const CompactOutcome outcome = CompactListFile(items_.path, lockText_, [&](const std::string& record) {
    for (const ListRecord& item : marked) {
      if (ItemMatch::Own(item).Matches(record)) {
        removed.push_back(item);
        return CompactVerdict::kDrop;
      }
    }
    return CompactVerdict::kKeep;
  });
  switch (outcome.result) {
    case CompactOutcome::kDone:
      break;
    case CompactOutcome::kLocked:
      ClearMarks();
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

  for (int i = items_.GetSize() - 1; i >= 0; --i) {
    if (items_.GetAt(i).deleteMark) items_.RemoveAt(i);
  }
  // The list changed under this program too (arrivals kept): the next look reloads it.
  loadedOnce_ = false;
  // Only now that the list no longer names them do the items' files go.
  for (const ListRecord& item : removed) RemoveDependentFiles(item);
  return 1;
}

std::string ReceivedItemStore::ItemViewerCommandLine(int kind, int mainWindow, int frameWindow,
                                                     const std::string& userFolder,
                                                     const std::string& iniName, int number,
                                                     const std::string& loginName) {
  return ViewerCommandLine(kind == ToByte(ItemKind::kMail) ? "QorRMail" : "QorRTel", mainWindow,
                           frameWindow, userFolder, iniName, number, loginName);
}

const std::vector<ListColumn<ListRecord>>& ReceivedItemStore::Columns() {
  static const std::vector<ListColumn<ListRecord>> columns = ItemColumns("送信元");
  return columns;
}

}  // namespace qor
