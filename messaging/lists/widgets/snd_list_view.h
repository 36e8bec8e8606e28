#pragma once

#include <vector>

#include "messaging/lists/widgets/item_list_view.h"

namespace qor {

class CQorSndListDoc;

// CQorSndListView: the sent items with their recipients' read state, opened in the sent-item
// viewers, deleted (an unread one withdrawn from its recipient on request), logged and
// printed.
class CQorSndListView : public CItemListView {
  Q_OBJECT
 public:
  CQorSndListView(CQorFrame* frame, CQorSndListDoc* document);

  void OnRelayedMessage(unsigned message) override;

  // FillSentList: the rows from the records in memory and the status pane.
  void FillSentList() { FillList(); }
  // "未読 %d 通　受信 %d 通　削除 %d 通".
  QString StatusText() const override;

 protected:
  int DeleteMarkedItems() override;
  // Every selected row, from the last to the first.
  void OpenSelected(const std::vector<ListRecord>& records) override;

 private:
  // False when the password was not given. Opening changes no file.
  bool OpenSentRecord(const ListRecord& record);

  CQorSndListDoc* sndDocument_;
};

}  // namespace qor
