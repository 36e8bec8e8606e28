#pragma once

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QString>

#include <vector>

// The rows of the main program's editable list boxes (the destination list, the registered
// and the displayed users) with their selection: each row a text and a number carried
// with it. The moves and deletions work here, without a window, and any view shows them.
namespace qor {

class EditableRowModel : public QAbstractListModel {
  Q_OBJECT

 public:
  struct Row {
    QString text;
    int data = 0;
  };

  explicit EditableRowModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  QItemSelectionModel& Selection() { return selection_; }
  const std::vector<Row>& Rows() const { return rows_; }
  void ResetContent();
  void AddRow(const QString& text, int data = 0);
  std::vector<int> SelectedRows() const;
  void SelectRow(int row, bool on = true);

  // Deletes the selected rows; how many went.
  int DeleteSelectedItems();
  // Moves the one selected row one place up or down, the first up to the end and the last
  // down to the top, and selects it; its new row. Without a selection, or with several,
  // the user is told and nothing changes (-1).
  int MoveSelectedItemUp();
  int MoveSelectedItemDown();
  // The selected rows go to the end of to, in row order.
  void MoveSelectedItems(EditableRowModel& to);

 private:
  int MoveSelectedItem(int step);

  std::vector<Row> rows_;
  QItemSelectionModel selection_;
};

}  // namespace qor
