#pragma once

#include <cstdint>

class QTreeWidget;

namespace qor {

// Sorts the rows of a report list by the sort key of a column click (CompareListItems).
void SortListItems(QTreeWidget* list, uint32_t sortKey);

}  // namespace qor
