/*
 * Shows a CListWindowModel through a sort proxy the view owns, and translates between rows as
 * shown and record indexes. SetListModel comes first: it makes the proxy and the default widths
 * that the selection, printing and width methods rely on, and without a proxy those that need one
 * return empty or do nothing. A change of the current row becomes RowChosen in currentChanged,
 * unless focusing_ or reloading_ marks it as a side effect. The delegate paints the cells, and
 * drawRow adds what spans the whole row.
 */
#include "framework/widgets/list_view_ex.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <algorithm>

#include "framework/column_widths.h"
#include "framework/list_sort_proxy.h"
#include "framework/list_window_model.h"
#include "framework/widgets/list_print_job.h"
#include "framework/widgets/list_row_delegate.h"
#include "platform/clock.h"
#include "platform/profile_string.h"

namespace qor {

CListViewEx::CListViewEx(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(false);  // drawRow frames the whole row itself
  setSelectionBehavior(QAbstractItemView::SelectRows);
  header()->setSectionsClickable(true);
  header()->setStretchLastSection(false);
  setItemDelegate(new CListRowDelegate({}, this));
  // The lambda reads proxy_ at the time of the click, so this one connection serves whichever
  // proxy is set, and a click before SetListModel does nothing.
  connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
    if (proxy_) proxy_->ClickColumn(column);
  });
}

CListViewEx::~CListViewEx() {
  // The proxy goes before the view forgets it.
  setModel(nullptr);
}

void CListViewEx::SetListModel(CListWindowModel* model, std::vector<bool> firstAscending) {
  auto proxy = std::make_unique<CListSortProxy>(std::move(firstAscending));
  proxy->setSourceModel(model);
  // Connected before the view's selection model, which moves the current row on these.
  auto reloading = [this] { reloading_ = true; };
  auto reloaded = [this] { reloading_ = false; };
  connect(proxy.get(), &QAbstractItemModel::modelAboutToBeReset, this, reloading);
  connect(proxy.get(), &QAbstractItemModel::modelReset, this, reloaded);
  connect(proxy.get(), &QAbstractItemModel::rowsAboutToBeRemoved, this, reloading);
  connect(proxy.get(), &QAbstractItemModel::rowsRemoved, this, reloaded);
  setModel(proxy.get());
  // An earlier proxy is freed by this assignment, so it has to follow setModel, which has by then
  // moved the view to the new one.
  proxy_ = std::move(proxy);
  model_ = model;
  defaultWidths_.clear();
  for (const CListWindowModel::Column& column : model->Columns()) {
    defaultWidths_.push_back(column.width);
  }
  // Widths can be set only now, since the header has no sections for the columns until the model
  // is in place.
  SetColumnWidths(defaultWidths_);
}

void CListViewEx::focusInEvent(QFocusEvent* event) {
  const bool hadCurrent = currentIndex().isValid();
  // Stays set over both the base call and the reset of the current row below, so that neither
  // emits RowChosen.
  focusing_ = true;
  QTreeView::focusInEvent(event);
  // Qt makes the first row current when the list takes the focus without one. That row was
  // not chosen, and a later click on it must still choose it; the keys start at the first
  // row without it.
  if (!hadCurrent && currentIndex().isValid() && selectionModel()) {
    // NoUpdate clears the current row alone and leaves the selection as it is.
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  focusing_ = false;
}

void CListViewEx::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTreeView::currentChanged(current, previous);
  // An invalid current index, as after the reset in focusInEvent or in an emptied list, names no
  // record to report.
  if (focusing_ || reloading_ || !proxy_ || !current.isValid()) return;
  emit RowChosen(proxy_->RecordIndex(current.row()));
}

void CListViewEx::SetFlagColours(std::vector<std::pair<char, QColor>> colours) {
  // setItemDelegate takes no ownership; the delegate is freed as a child of the view.
  setItemDelegate(new CListRowDelegate(std::move(colours), this));
}

bool CListViewEx::ShowListContextMenu(const QPoint& globalPos) {
  if (!contextMenu_ || !selectionModel() || !selectionModel()->hasSelection()) return false;
  // popup returns at once, so true means the menu was opened, not that a command was picked.
  contextMenu_->popup(globalPos);
  return true;
}

void CListViewEx::contextMenuEvent(QContextMenuEvent* event) {
  ShowListContextMenu(event->globalPos());
}

void CListViewEx::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  // The base class draws the cells first; the fill and the focus frame then go on top.
  QTreeView::drawRow(painter, option, index);
  const bool selected = selectionModel() && selectionModel()->isRowSelected(index.row(), index.parent());
  // The right end of the last column in viewport coordinates: columns 300 wide in total, scrolled
  // by 40, end at 260. In a viewport 400 wide the fill below then covers 260 to 399.
  const int columnsEnd = header()->length() - header()->offset();
  QRect row = option.rect;
  if (selected && columnsEnd < viewport()->width()) {
    painter->fillRect(QRect(columnsEnd, row.top(), viewport()->width() - columnsEnd, row.height()),
                      palette().color(QPalette::Active, QPalette::Highlight));
  }
  if (hasFocus() && currentIndex().row() == index.row() && currentIndex().parent() == index.parent()) {
    row.setLeft(0);
    // QRect's right edge is inclusive, hence the 1 taken off: a width of 400 ends at pixel 399.
    row.setRight(std::max(columnsEnd, viewport()->width()) - 1);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = row;
    focus.backgroundColor = palette().color(selected ? QPalette::Highlight : QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
  }
}

void CListViewEx::SetColumnWidths(const std::vector<int>& widths) {
  for (size_t c = 0; c < widths.size(); ++c) setColumnWidth(static_cast<int>(c), widths[c]);
}

std::vector<int> CListViewEx::ColumnWidths() const {
  std::vector<int> widths;
  for (int c = 0; model() && c < model()->columnCount(); ++c) widths.push_back(columnWidth(c));
  return widths;
}

void CListViewEx::LoadColumnWidths(const std::string& file, const std::string& section,
                                       const std::string& prefix) {
  // Remembered so that SaveColumnWidths writes back to the place the widths were read from.
  widthFile_ = file;
  widthSection_ = section;
  widthPrefix_ = prefix;
  std::vector<int> widths;
  // Runs over the defaults, so a call before SetListModel reads and sets no width.
  for (size_t c = 0; c < defaultWidths_.size(); ++c) {
    widths.push_back(ReadProfileInt(section, ColumnWidthKey(prefix, static_cast<int>(c)),
                                    defaultWidths_[c], file));
  }
  SetColumnWidths(widths);
}

void CListViewEx::SaveColumnWidths() const {
  // The prefix is empty until LoadColumnWidths gives one, so a view that never loaded its widths
  // saves none.
  if (widthPrefix_.empty()) return;
  // The qualifier is needed: inside the class the bare name finds the member, which takes no
  // arguments.
  qor::SaveColumnWidths(widthFile_, widthSection_, widthPrefix_, ColumnWidths());
}

void CListViewEx::LoadViewFont(const std::string& section, const std::string& machineFile) {
  // Kept even when Load finds no font, so ViewFont and SaveViewFont have an object to work with.
  font_ = std::make_unique<CViewFont>(section, machineFile);
  if (font_->Load()) CViewFont::Apply(font_->Font(), {this});
}

void CListViewEx::SaveViewFont() const {
  if (font_) font_->Save();
}

std::optional<int> CListViewEx::SelectedRecord() const {
  const QModelIndex current = currentIndex();
  // The current row need not be selected: SelectRecords, for one, changes the selection and leaves
  // the current row where it was.
  if (!proxy_ || !current.isValid() || !selectionModel()->isRowSelected(current.row(), {})) {
    return std::nullopt;
  }
  return proxy_->RecordIndex(current.row());
}

std::vector<int> CListViewEx::SelectedRecords() const {
  std::vector<int> rows;
  if (!proxy_) return rows;
  // Qt gives the selected rows in no set order, so the shown rows are sorted before they are
  // turned into records. With record 9 shown in row 2 and record 0 in row 5, the result is 9, 0;
  // sorting the records instead would lose the order shown.
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  std::vector<int> records;
  for (int row : rows) records.push_back(proxy_->RecordIndex(row));
  return records;
}

std::vector<int> CListViewEx::ShownRecords() const {
  std::vector<int> records;
  for (int row = 0; proxy_ && row < proxy_->rowCount(); ++row) records.push_back(proxy_->RecordIndex(row));
  return records;
}

void CListViewEx::SelectRecords(const std::vector<int>& records) {
  if (!proxy_) return;
  QItemSelection selection;
  for (int record : records) {
    // Two steps: from the record to its row in the model, then to its row in the proxy. A record
    // without a shown row gives an invalid index and is skipped.
    const QModelIndex shown = proxy_->mapFromSource(model_->index(model_->RowOfRecord(record), 0));
    if (shown.isValid()) selection.select(shown, shown);
  }
  // Rows widens each column 0 index to its whole row, and ClearAndSelect drops the former
  // selection, so an empty list deselects everything. The current row does not move, so RowChosen
  // is not emitted.
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool CListViewEx::PrintShownRows(QPagedPaintDevice* device, const QString& titlePrefix) const {
  if (!proxy_) return false;
  QStringList headings;
  for (int c = 0; c < proxy_->columnCount(); ++c) {
    headings << proxy_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  }
  std::vector<QStringList> rows;
  for (int row = 0; row < proxy_->rowCount(); ++row) {
    QStringList texts;
    for (int c = 0; c < proxy_->columnCount(); ++c) {
      // Read through the proxy, so the rows come in the order shown, and from the model's text,
      // not the form the delegate shortens to fit a column.
      texts << proxy_->index(row, c).data(Qt::DisplayRole).toString();
    }
    rows.push_back(texts);
  }
  const QString now =
      QDateTime::fromSecsSinceEpoch(qor::Clock::Now()).toString(QStringLiteral("yyyy/MM/dd HH:mm"));
  return CListPrintJob(titlePrefix + now, headings, std::move(rows)).Print(device, font());
}

}  // namespace qor
