#include "framework/list_window_model.h"

namespace qor {

CListWindowModel::CListWindowModel(std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

int CListWindowModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : RecordCount();
}

int CListWindowModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant CListWindowModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const int row = index.row();
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(CellText(row, index.column()));
    case kSortTextRole: {
      std::string text = CellText(row, index.column());
      if (const char flag = RowFlag(row); flag != '\0' && index.column() == 0) {
        text.insert(text.begin(), flag);
      }
      return QString::fromStdString(text);
    }
    case kFlagRole:
      return QVariant::fromValue(static_cast<int>(RowFlag(row)));
    case kRecordIndexRole:
      return RecordOfRow(row);
    default:
      return {};
  }
}

QVariant CListWindowModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) {
    return QString::fromStdString(columns_[static_cast<size_t>(section)].heading);
  }
  return {};
}

void CListWindowModel::RecordChanged(int record) {
  const int row = RowOfRecord(record);
  if (row < 0 || row >= rowCount()) return;
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void CListWindowModel::Reload() {
  beginResetModel();
  endResetModel();
}

}  // namespace qor
