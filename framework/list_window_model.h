#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

// The table model behind every list window: one row per loaded record, in the records' order
// or the other way round; the columns and texts come from the list's column table
// (record_table_model.h). No Widgets: it is tested without a display.
namespace qor {

class CListWindowModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Role {
    // The text the sort compares: column 0 with the row's colour flag in front of it, so
    // that flagged rows sort together; other columns as shown.
    kSortTextRole = Qt::UserRole,
    // The row's colour flag ('\0': none), as the list window chose it for the record.
    kFlagRole,
    // The index of the row's record in the window's records (the row's item data).
    kRecordIndexRole,
  };

  struct Column {
    std::string heading;
    int width = 100;
  };

  explicit CListWindowModel(std::vector<Column> columns, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  const std::vector<Column>& Columns() const { return columns_; }

  // The records were loaded anew: every row is read again.
  virtual void Reload();
  // One record changed in place: its row is read again, the order and selection kept.
  void RecordChanged(int record);

  // The record a row shows, and the row of a record: the records' own order unless a
  // model shows them otherwise.
  virtual int RecordOfRow(int row) const { return row; }
  virtual int RowOfRecord(int record) const { return record; }

 protected:
  virtual int RecordCount() const = 0;
  virtual std::string CellText(int row, int column) const = 0;
  virtual char RowFlag(int row) const = 0;

 private:
  std::vector<Column> columns_;
};

}  // namespace qor
