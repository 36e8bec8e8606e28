#include "framework/list_sort_proxy.h"

#include "framework/record_list_model.h"

namespace qor {

CListSortProxy::CListSortProxy(std::vector<bool> firstAscending, QObject* parent)
    : QSortFilterProxyModel(parent), state_(std::move(firstAscending)) {
  setDynamicSortFilter(false);
  setSortRole(CRecordListModel::kSortTextRole);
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
  sort(SortKeyColumn(sortKey_), Qt::AscendingOrder);
}

int CListSortProxy::RecordIndex(int proxyRow) const {
  const QModelIndex source = mapToSource(index(proxyRow, 0));
  return source.isValid() ? source.row() : -1;
}

bool CListSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  return CompareListItems(left.data(sortRole()).toString().toStdString(),
                          right.data(sortRole()).toString().toStdString(), sortKey_) < 0;
}

}  // namespace qor
