#pragma once

#include <vector>

#include "messaging/lists/widgets/item_list_view.h"

namespace qor {

class CQorRcvListDoc;

// CQorRcvListView: the received items, opened (marked read on both sides), deleted, logged
// and printed, and the commands that open the unread ones.
class CQorRcvListView : public CItemListView {
  Q_OBJECT
 public:
  enum Command : int { kIdUnread = 32774, kIdAllUnread = 32775 };

  CQorRcvListView(CQorFrame* frame, CQorRcvListDoc* document);

  void OnRelayedMessage(unsigned message) override;

  // FillReceivedList: the rows from the records in memory and the status pane.
  void FillReceivedList() { FillList(); }
  // OpenReceivedItem: false when the password was not given.
  bool OpenReceivedItem(int recordIndex);
  // Asks the password of a confidential item, then marks the item read and starts its viewer;
  // false when the password was not given or the item is no longer in the list.
  bool OpenReceivedRecord(ListRecord record);

  void OnOpenFirstUnread();
  void OnOpenAllUnread();

  // "未読 %d 通　既読 %d 通".
  QString StatusText() const override;

 protected:
  void UpdateCommands() override;
  int DeleteMarkedItems() override;
  // The new-mail marker goes with every reload.
  void Reload() override;
  // The lowest selected row.
  void OpenSelected(const std::vector<ListRecord>& records) override;

 private:
  // Copies of the unread records, top to bottom.
  std::vector<ListRecord> UnreadRecords() const;

  CQorRcvListDoc* rcvDocument_;
};

}  // namespace qor
