#pragma once

#include <set>
#include <vector>

#include "framework/item_list.h"
#include "framework/list_column.h"
#include "framework/list_record.h"
#include "framework/record_list_model.h"

namespace qor {

class CItemListDoc;

// The rows of an item list: the records from the last in the file to the first, each
// flagged by the document's confidential colour, with the kind's image in column 0.
class CItemListModel : public CRecordListModel {
 public:
  CItemListModel(const CItemListDoc& document, const ItemList& items,
                 const std::vector<ListColumn<ListRecord>>& columns);

  // The record index of a model row (newest first), and back.
  int RecordOf(int row) const;
  int RowOf(int record) const;

  // An item opened since the last fill shows no state word until the next fill.
  void MarkOpened(int record);
  void Refill();

  QVariant data(const QModelIndex& index, int role) const override;

 protected:
  int RecordCount() const override;
  std::string CellText(int row, int column) const override;
  char RowFlag(int row) const override;

 private:
  const ListRecord& RecordAtRow(int row) const;

  const CItemListDoc& document_;
  const ItemList& items_;
  const std::vector<ListColumn<ListRecord>>& columns_;
  std::set<int> opened_;
};

}  // namespace qor
