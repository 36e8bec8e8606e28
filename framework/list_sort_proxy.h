#pragma once

#include <QSortFilterProxyModel>
#include <string>
#include <vector>

#include "framework/list_sort.h"

namespace qor {

// The order of a list window: the records' own order until a column is clicked, then the
// clicked column compared by CompareListItems in that column's direction, each click
// flipping it (SortByColumn). Loading the records anew shows them in their own order again,
// the directions kept.
class CListSortProxy : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  // firstAscending[i]: the direction of column i's first click.
  explicit CListSortProxy(std::vector<bool> firstAscending, QObject* parent = nullptr);

  void setSourceModel(QAbstractItemModel* source) override;

  // SortByColumn: sorts by the column in its current direction, then flips the direction.
  void ClickColumn(int column);
  // Sorts by a key (CompareListItems' form) without a click: every column keeps the
  // direction of its next click.
  void SortByKey(uint32_t key);
  // The key of the last click (CompareListItems' form); 0 before any.
  uint32_t SortKey() const { return sortKey_; }

  // The index of a proxy row's record in the window's records, or -1.
  int RecordIndex(int proxyRow) const;

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  ColumnSortState state_;
  uint32_t sortKey_ = 0;
  // The sorted column's text of each source row in ListSortText's form, made once before a
  // sort (a comparison would otherwise format and encode both texts) and dropped after it.
  std::vector<std::string> sortTexts_;
};

}  // namespace qor
