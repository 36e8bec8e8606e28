#pragma once

#include <memory>
#include <vector>

#include "framework/record_table_model.h"
#include "framework/user_record.h"
#include "framework/widgets/list_view_ex.h"

namespace qor {

class RecipientCandidates;

// The recipient list of the message and telephone memo senders: one row per candidate in
// the candidates' order (display names, never sorted), several rows selectable. A row is
// an index into the candidates, whose user number is the row's item data.
class CUserListBox : public CListViewEx {
  Q_OBJECT
 public:
  // candidates must outlive the list box.
  CUserListBox(const RecipientCandidates& candidates, int id, QWidget* parent = nullptr);
  ~CUserListBox() override;

  // The candidates were loaded anew: every row is shown again, nothing selected.
  void Reload();

  // Exactly these rows selected (SelectItemsByData's result, 全選択).
  void SelectRows(const std::vector<int>& rows) { SelectRecords(rows); }
  void SelectAll();
  std::vector<int> SelectedRows() const { return SelectedRecords(); }

 signals:
  void selectionChanged();

 private:
  std::unique_ptr<CRecordTableModel<UserRecord>> model_;
};

}  // namespace qor
