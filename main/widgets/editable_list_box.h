#pragma once

#include <QListView>

// The main program's list box with several rows selectable, over the rows and selection of
// an EditableRowModel (which moves and deletes them).
namespace qor {

class EditableRowModel;

class CEditableListBox : public QListView {
  Q_OBJECT

 public:
  CEditableListBox(EditableRowModel& rows, int id, QWidget* parent, bool selectable = true);
};

}  // namespace qor
