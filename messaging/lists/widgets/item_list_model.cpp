/*
 * Turns a list's records into table rows, newest first, without copying them. Rows and record
 * indexes are converted at the edge, so cell texts, flags and icons are looked up in the list at
 * the time they are asked for. Opened items are remembered by record index until the next Refill.
 */
#include "messaging/lists/widgets/item_list_model.h"

#include <QApplication>
#include <QStyle>

#include "messaging/lists/widgets/item_list_doc.h"

namespace qor {
namespace {

std::vector<CRecordListModel::Column> Headings(const std::vector<ListColumn<ListRecord>>& columns) {
  std::vector<CRecordListModel::Column> headings;
  for (const ListColumn<ListRecord>& c : columns) headings.push_back({std::string(c.heading), c.width});
  return headings;
}

}  // namespace

// The document, the items and the columns are held by reference and must outlive the model; only
// the headings are copied.
CItemListModel::CItemListModel(const CItemListDoc& document, const ItemList& items,
                               const std::vector<ListColumn<ListRecord>>& columns)
    : CRecordListModel(Headings(columns)), document_(document), items_(items), columns_(columns) {}

// With 5 records, row 0 is record 4 and row 4 is record 0. The formula is its own inverse, so
// RowOf uses it too.
int CItemListModel::RecordOf(int row) const { return items_.GetSize() - 1 - row; }
int CItemListModel::RowOf(int record) const { return items_.GetSize() - 1 - record; }

int CItemListModel::RecordCount() const { return items_.GetSize(); }

const ListRecord& CItemListModel::RecordAtRow(int row) const { return items_.GetAt(RecordOf(row)); }

void CItemListModel::MarkOpened(int record) {
  // Recorded before the change is announced, so that a repaint already finds the state cell empty.
  opened_.insert(record);
  RecordChanged(RowOf(record));
}

void CItemListModel::Refill() {
  // The set holds indexes, which may name other records after a reload.
  opened_.clear();
  Reload();
}

QVariant CItemListModel::data(const QModelIndex& index, int role) const {
  if (role == Qt::DecorationRole && index.column() == 0) {
    // Image (kind - 1): a telephone memo, a mail.
    const bool memo = RecordAtRow(index.row()).kind == ToByte(ItemKind::kTelephoneMemo);
    return QApplication::style()->standardIcon(memo ? QStyle::SP_MessageBoxInformation : QStyle::SP_FileIcon);
  }
  return CRecordListModel::data(index, role);
}

std::string CItemListModel::CellText(int row, int column) const {
  if (column == 0 && opened_.count(RecordOf(row))) return {};
  return columns_[static_cast<size_t>(column)].text(RecordAtRow(row));
}

char CItemListModel::RowFlag(int row) const {
  return ItemListStore::RowFlag(RecordAtRow(row), document_.ConfidentialColour());
}

}  // namespace qor
