/*
 * Lists the launcher's function entries and opens the rectangle dialog for a double-clicked row;
 * an accepted rectangle goes back to the entries through the page's model.
 */
#include "main/widgets/menu_main_page.h"

#include <QListView>

#include "main/widgets/menu_rect_dialog.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {
namespace {

// In dialog units: a quarter of the average character width each.
constexpr int kTabStops[] = {84, 112, 140, 168};

// Multiplies before it divides, so only the final result is rounded down: stop 84 at an average
// width of 7 gives 588 / 4 = 147 pixels.
int DialogUnits(int stop, int unit) { return stop * unit / 4; }

}  // namespace

CMenuMainPage::CMenuMainPage(LauncherEntryList& entries, QWidget* parent)
    : CMenuPage(kDialogId, "機能", entries, LauncherMenuModel::Page::kFunctions, kTabStops,
                DialogUnits, parent) {
  connect(List(), &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { EditRow(index.row()); });
}

bool CMenuMainPage::EditRow(int row) {
  const LauncherEntry* entry = Model().EntryOfRow(row);
  if (!entry) return false;
  MenuRectDialog dialog(QString::fromStdString(entry->title), entry->rect, this);
  if (ExecModalDialog(dialog) == QDialog::Accepted) Model().SetRowRect(row, dialog.Rect());
  return true;
}

}  // namespace qor
