#pragma once

#include <QVariant>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/list_column.h"
#include "framework/list_window_model.h"
#include "framework/record_array.h"

namespace qor {

// The model of a list window over its loaded records: the rows in the order given, the cells
// from the column table. The window keeps the records (an ItemList, a UserList, …) and calls
// Reload() after each load; flag (optional) gives a row's colour flag character.
template <class Record>
class CRecordTableModel : public CListWindowModel {
 public:
  using Flag = std::function<char(const Record& record)>;

  CRecordTableModel(const RecordArray<Record>& records, std::span<const ListColumn<Record>> columns,
                    Flag flag = nullptr, ListRowOrder order = ListRowOrder::kRecordOrder,
                    QObject* parent = nullptr)
      : CListWindowModel(Headings(columns), parent),
        records_(records),
        columns_(columns.begin(), columns.end()),
        flag_(std::move(flag)),
        order_(order) {}

  const Record& RecordAt(int record) const { return records_.GetAt(record); }

  int RecordOfRow(int row) const override {
    return order_ == ListRowOrder::kNewestFirst ? records_.GetSize() - 1 - row : row;
  }
  // Both orders are their own inverse.
  int RowOfRecord(int record) const override { return RecordOfRow(record); }

  // The images the columns' image numbers name: QIcons in QVariants, as the view shows them
  // (the model has no Gui).
  void SetImages(std::vector<QVariant> images) { images_ = std::move(images); }

  // The record shows no text in the columns blank once opened until the next Reload().
  void MarkOpened(int record) {
    opened_.insert(record);
    RecordChanged(record);
  }
  void Reload() override {
    opened_.clear();
    CListWindowModel::Reload();
  }

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
    if (role == Qt::DecorationRole && checkIndex(index, CheckIndexOption::IndexIsValid)) {
      const ListColumn<Record>& column = columns_[static_cast<size_t>(index.column())];
      if (!column.image) return {};
      const size_t image = static_cast<size_t>(column.image(records_.GetAt(RecordOfRow(index.row()))));
      return image < images_.size() ? images_[image] : QVariant();
    }
    return CListWindowModel::data(index, role);
  }

 protected:
  int RecordCount() const override { return records_.GetSize(); }
  std::string CellText(int row, int column) const override {
    const ListColumn<Record>& c = columns_[static_cast<size_t>(column)];
    const int record = RecordOfRow(row);
    if (c.blankOnceOpened && opened_.count(record)) return {};
    return c.text(records_.GetAt(record));
  }
  char RowFlag(int row) const override { return flag_ ? flag_(records_.GetAt(RecordOfRow(row))) : '\0'; }

 private:
  static std::vector<Column> Headings(std::span<const ListColumn<Record>> columns) {
    std::vector<Column> headings;
    for (const ListColumn<Record>& c : columns) headings.push_back({std::string(c.heading), c.width});
    return headings;
  }

  const RecordArray<Record>& records_;
  std::vector<ListColumn<Record>> columns_;
  Flag flag_;
  ListRowOrder order_;
  std::vector<QVariant> images_;
  std::set<int> opened_;
};

}  // namespace qor
