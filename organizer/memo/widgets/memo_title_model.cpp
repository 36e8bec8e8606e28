/*
 * Presents the store's memos as table rows without a copy of its own: counts and cell texts are
 * fetched from the store on request. An edit in column 0 goes to the store's Rename. The row
 * number serves as the memo's index.
 */
#include "organizer/memo/widgets/memo_title_model.h"

namespace qor {

CMemoTitleModel::CMemoTitleModel(MemoStore& store, QObject* parent)
    : CRecordListModel(Headings(store), parent), store_(store) {}

// Static and given the store as a parameter, because it runs for the base class before store_ is
// set.
std::vector<CRecordListModel::Column> CMemoTitleModel::Headings(const MemoStore& store) {
  std::vector<Column> columns;
  for (const std::string& heading : store.ColumnHeadings()) columns.push_back({heading, 100});
  return columns;
}

int CMemoTitleModel::RecordCount() const { return store_.List().GetSize(); }

std::string CMemoTitleModel::CellText(int row, int column) const {
  const std::vector<std::string> texts = store_.RowTexts(row);
  // A column beyond the row's texts reads as empty: with three texts, column 3 gives "".
  return static_cast<size_t>(column) < texts.size() ? texts[static_cast<size_t>(column)] : std::string();
}

Qt::ItemFlags CMemoTitleModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = CRecordListModel::flags(index);
  if (index.isValid() && index.column() == 0) flags |= Qt::ItemIsEditable;
  return flags;
}

QVariant CMemoTitleModel::data(const QModelIndex& index, int role) const {
  // The editor opens with the title as displayed, not with an empty field.
  if (role == Qt::EditRole) return CRecordListModel::data(index, Qt::DisplayRole);
  return CRecordListModel::data(index, role);
}

bool CMemoTitleModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.column() != 0) return false;
  // When the store refuses the name, no change is signalled and the view keeps the old title.
  if (!store_.Rename(index.row(), value.toString().toStdString())) return false;
  emit dataChanged(index, index);
  return true;
}

}  // namespace qor
