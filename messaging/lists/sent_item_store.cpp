/*
 * Deletes marked items from the sender's own list and, where the user agrees, takes unread ones
 * back out of the recipient's list. Both steps are compactions with different verdicts: the own
 * list drops whatever matches a marked record, while the recipient's list stops the whole run if
 * the matching copy is no longer unread. Files are deleted only after the list that names them has
 * been rewritten. Items are carried as copies and found again by their numbers, because the loaded
 * list can change while a question is open.
 */
#include "messaging/lists/sent_item_store.h"

#include <algorithm>

#include "framework/attachment_list.h"
#include "messaging/lists/list_compaction.h"
#include "messaging/lists/list_record_edit.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

namespace qor {

SentItemStore::SentItemStore(const std::string& userFolder, std::string lockText)
    : ItemListStore(userFolder, std::move(lockText), ItemFile::kSentList) {}

std::string SentItemStore::RecipientListPath(const ListRecord& record) const {
  return PeerListPath(networkFolder_, record.peerNumber, ItemFileName(ItemFile::kReceivedList));
}

int SentItemStore::DeleteSentItems(const std::function<bool(const ListRecord&)>& askWithdraw) {
  if (items_.path.empty()) return 0;
  // Copies: while a withdrawal question is open the window may load the list anew.
  std::vector<ListRecord> marked;
  for (int i = 0; i < items_.GetSize(); ++i) {
    if (items_.GetAt(i).deleteMark) marked.push_back(items_.GetAt(i));
  }
  // Judges the file's records by their numbers and not by position, so a record appended since
  // loading matches nothing in marked and is kept.
  const CompactOutcome outcome = CompactListFile(items_.path, lockText_, [&](const std::string& record) {
    for (const ListRecord& item : marked) {
      if (ItemMatch::Own(item).Matches(record)) return CompactVerdict::kDrop;
    }
    return CompactVerdict::kKeep;
  });
  if (outcome.result != CompactOutcome::kDone) {
    // The records stay in the list, so their files stay too.
    ClearMarks();
    // A list that is merely locked is passed over without a message; the other failures are told.
    if (outcome.result != CompactOutcome::kLocked) ShowAppMessage("送信簿の削除に失敗しました！！");
    return 0;
  }
  for (auto it = marked.rbegin(); it != marked.rend(); ++it) {
    const ListRecord& record = *it;
    // A missing body or attachment list copy is passed over silently.
    DeleteSharedFile(ItemFilePath(userFolder_, ItemFile::kSentBody, record.numberA));
    DeleteSharedFile(ItemFilePath(userFolder_, ItemFile::kSentAttachments, record.numberA));
    // This state dates from loading and only decides whether to ask. The recipient may have read
    // the item since, so Withdraw checks the state again in the recipient's file.
    if (record.state == ToByte(ItemState::kUnread) && askWithdraw(record)) Withdraw(record);
    // Looked up afresh each time, because the question may have let the list be reloaded and an
    // index taken earlier could then name another item.
    if (const int index = IndexOfItem(items_, ItemMatch::Own(record)); index >= 0) items_.RemoveAt(index);
  }
  loadedOnce_ = false;
  return 1;
}

SentItemStore::Withdrawal SentItemStore::Withdraw(const ListRecord& record) {
  const std::string path = RecipientListPath(record);
  const ItemMatch match = ItemMatch::Peer(record, ownNumber_);
  // A recipient without a valid path is treated as a failed open, so it ends in the common failure
  // branch below.
  const CompactOutcome outcome =
      path.empty() ? CompactOutcome{CompactOutcome::kOpenFailed}
                   : CompactListFile(path, lockText_, [&match](const std::string& bytes) {
                       if (!match.Matches(bytes)) return CompactVerdict::kKeep;
                       // One copy in any state but unread stops the compaction, which leaves the
                       // recipient's list untouched.
                       return ListRecord(bytes, 0).state == ToByte(ItemState::kUnread) ? CompactVerdict::kDrop
                                                                                       : CompactVerdict::kStop;
                     });
  // Tested before the general failure, since kStopped also differs from kDone but needs its own
  // message and result.
  if (outcome.result == CompactOutcome::kStopped) {
    ShowAppMessage("送信先でメールを読まれたので、削除できませんでした");
    return Withdrawal::kAlreadyRead;
  }
  if (outcome.result != CompactOutcome::kDone) {
    ShowAppMessage("送信先のメールを削除できませんでした");
    return Withdrawal::kFailed;
  }
  // Only an item the recipient still had leaves files there.
  if (outcome.dropped > 0) {
    // These files lie in the recipient's folder under number B, whereas the sender's own copies
    // above go by number A. When the recipient no longer had the item, dropped is 0, nothing is
    // deleted and the result is still kWithdrawn.
    const std::string folder = FolderOf(path);
    DeleteSharedFile(ItemFilePath(folder, ItemFile::kReceivedBody, record.numberB));
    AttachmentList attachments;
    attachments.path = ItemFilePath(folder, ItemFile::kReceivedAttachments, record.numberB);
    attachments.folder = folder;
    if (attachments.LoadAttachmentList(attachments.path) >= 0) DeleteAttachmentFiles(attachments);
  }
  return Withdrawal::kWithdrawn;
}

std::string SentItemStore::ItemViewerCommandLine(int kind, int mainWindow, int frameWindow,
                                                 const std::string& userFolder, const std::string& iniName,
                                                 int number, const std::string& loginName) {
  return ViewerCommandLine(kind == ToByte(ItemKind::kMail) ? "QorSMail" : "QorSTel", mainWindow, frameWindow,
                           userFolder, iniName, number, loginName);
}

const std::vector<ListColumn<ListRecord>>& SentItemStore::Columns() {
  // Built once and kept for the program's life, so references to the columns stay valid.
  static const std::vector<ListColumn<ListRecord>> columns = ItemColumns("送信先");
  return columns;
}

}  // namespace qor
