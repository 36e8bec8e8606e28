#include "organizer/memo/widgets/memo_title_model.h"

#include <QApplication>
#include <QStyle>

namespace qor {

CMemoTitleModel::CMemoTitleModel(MemoStore& store, QObject* parent)
    : CListWindowModel(Headings(store), parent), store_(store) {}

std::vector<CListWindowModel::Column> CMemoTitleModel::Headings(const MemoStore& store) {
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
  Qt::ItemFlags flags = CListWindowModel::flags(index);
  if (index.isValid() && index.column() == 0) flags |= Qt::ItemIsEditable;
  return flags;
}

QVariant CMemoTitleModel::data(const QModelIndex& index, int role) const {
  if (role == Qt::DecorationRole && index.column() == 0) {
    const bool focused = index.row() == focusRecord_;
    return QApplication::style()->standardIcon(focused ? QStyle::SP_FileDialogContentsView
                                                       : QStyle::SP_FileIcon);
  }
  if (role == Qt::EditRole) return CListWindowModel::data(index, Qt::DisplayRole);
  return CListWindowModel::data(index, role);
}

bool CMemoTitleModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.column() != 0) return false;
  // When the store refuses the name, no change is signalled and the view keeps the old title.
  if (!store_.Rename(index.row(), value.toString().toStdString())) return false;
  emit dataChanged(index, index);
  return true;
}

void CMemoTitleModel::SetFocusRecord(int record) {
  const int before = focusRecord_;
  focusRecord_ = record;
  RecordChanged(before);
  RecordChanged(record);
}

}  // namespace qor
