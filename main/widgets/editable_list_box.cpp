#include "main/widgets/editable_list_box.h"

#include "main/editable_row_model.h"

namespace qor {

CEditableListBox::CEditableListBox(EditableRowModel& rows, int id, QWidget* parent, bool selectable)
    : QListView(parent) {
  setObjectName(QString::number(id));
  setModel(&rows);
  setSelectionModel(&rows.Selection());
  setSelectionMode(selectable ? QAbstractItemView::ExtendedSelection : QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setUniformItemSizes(true);
}

}  // namespace qor
