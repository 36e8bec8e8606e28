#pragma once

#include <span>
#include <string>
#include <vector>

#include "framework/list_column.h"
#include "framework/record_array.h"
#include "framework/record_list_model.h"

namespace qor {

// The model of a list window over its loaded records. The window keeps the records (an
// ItemList, a UserList, …) and calls Reload() after each load; flag (optional) gives a
// row's colour flag character.
template <class Record>
class CRecordTableModel : public CRecordListModel {
 public:
  using Flag = char (*)(const Record& record);

  CRecordTableModel(const RecordArray<Record>& records, std::span<const ListColumn<Record>> columns,
                    Flag flag = nullptr, QObject* parent = nullptr)
      : CRecordListModel(Headings(columns), parent),
        records_(records),
        columns_(columns.begin(), columns.end()),
        flag_(flag) {}

  const Record& RecordAt(int row) const { return records_.GetAt(row); }

 protected:
  int RecordCount() const override { return records_.GetSize(); }
  std::string CellText(int row, int column) const override {
    return columns_[static_cast<size_t>(column)].text(records_.GetAt(row));
  }
  char RowFlag(int row) const override { return flag_ ? flag_(records_.GetAt(row)) : '\0'; }

 private:
  static std::vector<Column> Headings(std::span<const ListColumn<Record>> columns) {
    std::vector<Column> headings;
    for (const ListColumn<Record>& c : columns) headings.push_back({std::string(c.heading), c.width});
    return headings;
  }

  const RecordArray<Record>& records_;
  std::vector<ListColumn<Record>> columns_;
  Flag flag_;
};

}  // namespace qor
