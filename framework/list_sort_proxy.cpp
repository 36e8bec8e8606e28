#include "framework/list_sort_proxy.h"

#include "framework/list_window_model.h"

namespace qor {

CListSortProxy::CListSortProxy(std::vector<bool> firstAscending, QObject* parent)
    : QSortFilterProxyModel(parent), state_(std::move(firstAscending)) {
  setDynamicSortFilter(false);
  setSortRole(CListWindowModel::kSortTextRole);
}

void CListSortProxy::setSourceModel(QAbstractItemModel* source) {
  if (sourceModel()) disconnect(sourceModel(), nullptr, this, nullptr);
  QSortFilterProxyModel::setSourceModel(source);
  // A refilled list shows its records in file order until the next click.
  if (source) connect(source, &QAbstractItemModel::modelReset, this, [this] { sort(-1); });
}

void CListSortProxy::ClickColumn(int column) { SortByKey(state_.Click(column)); }

void CListSortProxy::SortByKey(uint32_t key) {
  sortKey_ = key;
  // The direction lives in the key; Qt's own order stays ascending so that lessThan decides.
  // Rows that compare equal keep the order they are shown in.
  const int column = SortKeyColumn(sortKey_);
  if (QAbstractItemModel* source = sourceModel()) {
    const int rows = source->rowCount();
    sortTexts_.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
      sortTexts_.push_back(
          ListSortText(source->index(row, column).data(sortRole()).toString().toStdString()));
    }
  }
  sort(column, Qt::AscendingOrder);
  sortTexts_.clear();
}

int CListSortProxy::RecordIndex(int proxyRow) const {
  const QModelIndex shown = index(proxyRow, 0);
  return shown.isValid() ? shown.data(CListWindowModel::kRecordIndexRole).toInt() : -1;
}

bool CListSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const auto rows = sortTexts_.size();
  if (static_cast<size_t>(left.row()) < rows && static_cast<size_t>(right.row()) < rows) {
    return CompareListSortTexts(sortTexts_[static_cast<size_t>(left.row())],
                                sortTexts_[static_cast<size_t>(right.row())], sortKey_) < 0;
  }
  return CompareListItems(left.data(sortRole()).toString().toStdString(),
                          right.data(sortRole()).toString().toStdString(), sortKey_) < 0;
}

}  // namespace qor
