/*
 * Sorts a list's top-level rows by taking them all out, ordering them by their text in the sort
 * key's column and adding them back.
 */
#include "framework/widgets/list_items_sort.h"

#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "framework/list_sort.h"

namespace qor {

void SortListItems(QTreeWidget* list, uint32_t sortKey) {
  if (!list) return;
  const int column = qor::SortKeyColumn(sortKey);
  // Remembered because removing the rows changes the current item.
  QTreeWidgetItem* current = list->currentItem();
  std::vector<std::pair<std::string, QTreeWidgetItem*>> rows;
  while (list->topLevelItemCount() > 0) {
    QTreeWidgetItem* item = list->takeTopLevelItem(0);
    rows.emplace_back(item->text(column).toStdString(), item);
  }
  // Stable, so rows that compare equal keep the order they had before.
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
    return qor::CompareListItems(a.first, b.first, sortKey) < 0;
  });
  for (const auto& row : rows) list->addTopLevelItem(row.second);
  if (current) list->setCurrentItem(current);
}

}  // namespace qor
