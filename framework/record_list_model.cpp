/*
 * Presents a list of records to Qt views as a read-only table. It stores only the columns; row
 * count, cell texts and flags are asked of the subclass on each call, so a change in the records
 * needs just a signal, from Reload or RecordChanged, to make the views ask again.
 */
#include "framework/record_list_model.h"

namespace qor {

CRecordListModel::CRecordListModel(std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

int CRecordListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells of a table have no children.
  return parent.isValid() ? 0 : RecordCount();
}

int CRecordListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant CRecordListModel::data(const QModelIndex& index, int role) const {
  // Checked here because the subclass receives row and column as they are.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const int row = index.row();
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(CellText(row, index.column()));
    case kSortTextRole: {
      std::string text = CellText(row, index.column());
      // With flag 'r', the text "abc" sorts as "rabc"; without a flag it stays "abc".
      if (const char flag = RowFlag(row); flag != '\0' && index.column() == 0) {
        text.insert(text.begin(), flag);
      }
      return QString::fromStdString(text);
    }
    case kFlagRole:
      return QVariant::fromValue(static_cast<int>(RowFlag(row)));
    case kRecordIndexRole:
      return row;
    default:
      return {};
  }
}

QVariant CRecordListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) {
    return QString::fromStdString(columns_[static_cast<size_t>(section)].heading);
  }
  return {};
}

void CRecordListModel::RecordChanged(int row) {
  if (row < 0 || row >= rowCount()) return;
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void CRecordListModel::Reload() {
  // A reset makes views drop their selection and current item, unlike the dataChanged of a single
  // row.
  beginResetModel();
  endResetModel();
}

}  // namespace qor
