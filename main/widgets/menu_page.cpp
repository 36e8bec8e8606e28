/*
 * Shows one page's rows of the shared entry list and keeps the delete button in step with them.
 * Selection changes and data changes both end in the same update, which asks the model whether the
 * current row can be deleted. A click on the button hands the row to the model, which may refuse
 * it.
 */
#include "main/widgets/menu_page.h"

#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"
#include "main/widgets/menu_row_delegate.h"

namespace qor {

CMenuPage::CMenuPage(int dialogId, const char* caption, LauncherEntryList& entries,
                     LauncherMenuModel::Page page, std::span<const int> stops,
                     int (*pixels)(int stop, int unit), QWidget* parent)
    : QWidget(parent), model_(entries, page) {
  setObjectName(QString::number(dialogId));
  setWindowTitle(QString::fromUtf8(caption));
  auto* layout = new QVBoxLayout(this);
  list_ = new QListView(this);
  list_->setObjectName(QString::number(kList));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Has to come before the connection to selectionModel() below, because setting a model gives the
  // view a new selection model.
  list_->setModel(&model_);
  const int unit = QFontMetrics(list_->font()).averageCharWidth();
  std::vector<int> tabStops;
  for (int stop : stops) tabStops.push_back(pixels(stop, unit));
  list_->setItemDelegate(
      new MenuRowDelegate(std::move(tabStops), page == LauncherMenuModel::Page::kPrograms, list_));
  layout->addWidget(list_);
  delete_ = DialogButton(this, kDelete, "削除");
  delete_->setEnabled(false);
  layout->addWidget(delete_, 0, Qt::AlignRight);
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { UpdateDelete(); });
  // Catches a change to the row's data while the selection stays the same, which selectionChanged
  // does not report.
  connect(&model_, &QAbstractItemModel::dataChanged, this, [this] { UpdateDelete(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteSelected(); });
}

int CMenuPage::SelectedRow() const {
  const QModelIndexList rows = list_->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void CMenuPage::UpdateDelete() { delete_->setEnabled(model_.CanDelete(SelectedRow())); }

void CMenuPage::DeleteSelected() {
  const int row = SelectedRow();
  const LauncherEntry* entry = model_.EntryOfRow(row);
  // Worked out before DeleteRow, since entry may no longer point to a valid element once the row
  // is gone.
  const bool removesRow = entry && entry->kind == LauncherEntry::kProgram;
  if (!model_.DeleteRow(row)) return;
  // A removed row takes its selection with it; a function row stays selected.
  if (removesRow) list_->selectionModel()->clear();
  UpdateDelete();
}

}  // namespace qor
