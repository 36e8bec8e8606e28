#pragma once

#include <QWidget>
#include <span>

#include "main/launcher_menu_model.h"

class QListView;
class QPushButton;

// What both pages of the menu sheet share: list 1217 of the page's rows over the document's
// entries and the button "削除" 180, enabled while a row that can be deleted is selected.
namespace qor {

class CMenuPage : public QWidget {
  Q_OBJECT

 public:
  enum Control : int { kList = 1217, kDelete = 180 };

  LauncherMenuModel& Model() { return model_; }
  QListView* List() const { return list_; }
  // The selected row, or -1.
  int SelectedRow() const;

 protected:
  // Rows drawn at tab stops: pixels(stop, unit) for each of stops, where unit is the
  // list font's average character width (the dialog base width). The program page draws
  // its rows in two lines.
  CMenuPage(int dialogId, const char* caption, LauncherEntryList& entries,
            LauncherMenuModel::Page page, std::span<const int> stops,
            int (*pixels)(int stop, int unit), QWidget* parent);

 private:
  void UpdateDelete();
  void DeleteSelected();

  LauncherMenuModel model_;
  QListView* list_;
  QPushButton* delete_;
};

}  // namespace qor
