/*
 * Keeps a flat list of texts, each with a number, as a Qt list model that also owns its selection.
 * The editing methods work on the rows selected in selection_, which SelectedRows returns as
 * sorted row numbers. Each change to rows_ stands between the matching begin and end calls, which
 * is how attached views and the selection follow it.
 */
#include "main/editable_row_model.h"

#include <algorithm>

#include "platform/message_box.h"

namespace qor {

EditableRowModel::EditableRowModel(QObject* parent) : QAbstractListModel(parent), selection_(this) {}

int EditableRowModel::rowCount(const QModelIndex& parent) const {
  // Rows have no children; a valid parent therefore has to give 0.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant EditableRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Row& row = rows_[static_cast<size_t>(index.row())];
  if (role == Qt::DisplayRole) return row.text;
  if (role == Qt::UserRole) return row.data;
  return {};
}

void EditableRowModel::ResetContent() {
  beginResetModel();
  rows_.clear();
  endResetModel();
}

void EditableRowModel::AddRow(const QString& text, int data) {
  const int at = rowCount();
  beginInsertRows(QModelIndex(), at, at);
  rows_.push_back({text, data});
  endInsertRows();
}

std::vector<int> EditableRowModel::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : selection_.selectedRows()) rows.push_back(index.row());
  // Qt promises no order for the selected indexes; DeleteSelectedItems needs them ascending to
  // walk backwards, and MoveSelectedItems to keep the row order.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void EditableRowModel::SelectRow(int row, bool on) {
  selection_.select(index(row), on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

int EditableRowModel::DeleteSelectedItems() {
  const std::vector<int> selected = SelectedRows();
  // From the last to the first, so that the rows still to go keep their places.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    beginRemoveRows(QModelIndex(), *it, *it);
    rows_.erase(rows_.begin() + *it);
    endRemoveRows();
  }
  return static_cast<int>(selected.size());
}

int EditableRowModel::MoveSelectedItemUp() { return MoveSelectedItem(-1); }

int EditableRowModel::MoveSelectedItemDown() { return MoveSelectedItem(1); }

int EditableRowModel::MoveSelectedItem(int step) {
  const std::vector<int> selected = SelectedRows();
  if (selected.size() != 1) {
    ShowMessage("ＭＯＲＵＫＡ", selected.empty() ? "選択されてません" : "複数選択はできません");
    return -1;
  }
  const int count = rowCount();
  const int from = selected.front();
  // Wraps round at both ends: with 4 rows, up from row 0 gives (0 - 1 + 4) % 4 = 3, and down from
  // row 3 gives 8 % 4 = 0.
  const int to = (from + step + count) % count;
  // A copy, since the erase below destroys the original.
  const Row row = rows_[static_cast<size_t>(from)];
  beginRemoveRows(QModelIndex(), from, from);
  rows_.erase(rows_.begin() + from);
  endRemoveRows();
  beginInsertRows(QModelIndex(), to, to);
  rows_.insert(rows_.begin() + to, row);
  endInsertRows();
  selection_.clearSelection();
  // Removing the row dropped it from the selection, so it is selected again at its new place and a
  // repeated move carries on with the same row.
  selection_.setCurrentIndex(index(to), QItemSelectionModel::ClearAndSelect);
  return to;
}

void EditableRowModel::MoveSelectedItems(EditableRowModel& to) {
  // All rows are copied before any is deleted, as deleting inside the loop would shift the row
  // numbers still to come. The target must be another model: adding to this one could move rows_
  // in memory while moved refers into it.
  for (int row : SelectedRows()) {
    const Row& moved = rows_[static_cast<size_t>(row)];
    to.AddRow(moved.text, moved.data);
  }
  DeleteSelectedItems();
}

}  // namespace qor
