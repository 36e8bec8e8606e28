#include "messaging/lists/widgets/rcv_list_view.h"

#include <QAction>

#include "framework/widgets/qor_frame.h"
#include "messaging/common/item_store.h"
#include "messaging/lists/item_log.h"
#include "messaging/lists/list_record_edit.h"
#include "messaging/lists/widgets/rcv_list_doc.h"
#include "platform/shared_file.h"

namespace qor {

namespace {

const ItemListWindowForm& Form() {
  static const ItemListWindowForm form{
      .caption = "ＭＯＲＵＫＡ　受信簿",
      .section = "RcvList",
      .widthPrefix = "RcvListPosi",
      .columns = ReceivedItemStore::Columns(),
      .flagColours = {{'1', QColor(255, 0, 0)}, {'2', QColor(0, 0, 255)}},
      .log = ItemLogForm::Received(),
      .countsPane = "RcvListCounts",
      .viewerLine = &ReceivedItemStore::ItemViewerCommandLine,
  };
  return form;
}

}  // namespace

CQorRcvListView::CQorRcvListView(CQorFrame* frame, CQorRcvListDoc* document)
    : CItemListView(frame, document, Form()), rcvDocument_(document) {
  AddCommands({
      {kIdDelete, "削除", [this] { OnDelete(); }, true},
      {kIdLog, "ログ", [this] { OnExportItemLog(); }, true},
      {kIdUnread, "未読", [this] { OnOpenFirstUnread(); }, true},
      {kIdAllUnread, "全ての未読を見る", [this] { OnOpenAllUnread(); }, true},
      {kIdFont, "ﾌｫﾝﾄ(&F)", [this] { OnViewFont(); }, false},
  });
}

void CQorRcvListView::UpdateCommands() {
  CItemListView::UpdateCommands();
  const bool unread = StateCounts()[0] != 0;
  frame_->Action(kIdUnread)->setEnabled(unread);
  frame_->Action(kIdAllUnread)->setEnabled(unread);
}

QString CQorRcvListView::StatusText() const {
  return QStringLiteral("未読 %1 通　既読 %2 通").arg(StateCounts()[0]).arg(StateCounts()[1] + StateCounts()[2]);
}

int CQorRcvListView::DeleteMarkedItems() { return rcvDocument_->Store().DeleteReceivedItems(); }

void CQorRcvListView::Reload() {
  if (!rcvDocument_->Store().UserFolder().empty()) {
    // A missing marker is not an error.
    DeleteSharedFile(ItemFilePath(rcvDocument_->Store().UserFolder(), ItemFile::kMailMarker));
  }
  CItemListView::Reload();
}

void CQorRcvListView::OnRelayedMessage(unsigned message) {
  if (message == WM_RELOAD_RECEIVED) {
    Reload();
  } else if (message == WM_RELOAD_SETTINGS) {
    rcvDocument_->RelaySettingsToViewers();
    rcvDocument_->ReadConfidentialColour(rcvDocument_->Args().UserSettingsPath());
    FillList();
  }
}

bool CQorRcvListView::OpenReceivedItem(int recordIndex) {
  const ReceivedItemStore& store = rcvDocument_->Store();
  if (recordIndex < 0 || recordIndex >= store.Count()) return false;
  return OpenReceivedRecord(store.Items().GetAt(recordIndex));
}

bool CQorRcvListView::OpenReceivedRecord(ListRecord record) {
  if (!PasswordGivenFor(record)) return false;
  // The focus coming back from the password dialog may have reloaded the list, so the record
  // is found again rather than marked at an index of the list it was taken from.
  ReceivedItemStore& store = rcvDocument_->Store();
  const int index = IndexOfItem(store.Items(), ItemMatch::Own(record));
  if (index < 0) return false;
  // A box about the sender's list lets the list be loaded anew: the row is found again after it.
  if (store.MarkRead(index)) {
    if (const int now = IndexOfItem(store.Items(), ItemMatch::Own(record)); now >= 0) {
      model_->MarkOpened(now);  // the counts stay those of the last fill
    }
  }
  StartItemViewer(record.numberB, record.kind);
  return true;
}

std::vector<ListRecord> CQorRcvListView::UnreadRecords() const {
  std::vector<ListRecord> unread;
  for (int shown : ShownRecords()) {
    const ListRecord& record = rcvDocument_->Store().Items().GetAt(shown);
    if (record.state == ToByte(ItemState::kUnread)) unread.push_back(record);
  }
  return unread;
}

void CQorRcvListView::OnOpenFirstUnread() {
  const std::vector<ListRecord> unread = UnreadRecords();
  if (!unread.empty()) OpenReceivedRecord(unread.front());
}

void CQorRcvListView::OnOpenAllUnread() {
  const std::vector<ListRecord> unread = UnreadRecords();
  // From the last row to the first; Cancel at a confidential item skips that item only.
  for (auto it = unread.rbegin(); it != unread.rend(); ++it) OpenReceivedRecord(*it);
}

void CQorRcvListView::OpenSelected(const std::vector<ListRecord>& records) { OpenReceivedRecord(records.back()); }

}  // namespace qor
