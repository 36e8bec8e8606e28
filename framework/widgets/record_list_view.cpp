/*
 * Shows the rows of a CRecordListModel as a flat, sortable list and translates between rows on
 * screen and records in the model. SetListModel puts a CListSortProxy between the two; header
 * clicks go to that proxy, and the selection methods ask it for record numbers. Widths start from
 * the model's columns, and LoadColumnWidths then replaces them from a profile section that it
 * remembers for SaveColumnWidths. SetListModel therefore has to run before LoadColumnWidths.
 */
#include "framework/widgets/record_list_view.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <algorithm>

#include "framework/column_widths.h"
#include "framework/list_sort_proxy.h"
#include "framework/record_list_model.h"
#include "platform/profile_string.h"

namespace qor {
namespace {

class FlagColourDelegate : public QStyledItemDelegate {
 public:
  FlagColourDelegate(std::vector<std::pair<char, QColor>> colours, QObject* parent)
      : QStyledItemDelegate(parent), colours_(std::move(colours)) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const char flag = static_cast<char>(index.data(CRecordListModel::kFlagRole).toInt());
    // The loop runs on after a match, so the last of several entries for one character wins. A row
    // without flag data gives 0 and keeps the normal text colour unless '\0' is listed.
    for (const auto& [character, colour] : colours_) {
      if (flag == character) option->palette.setColor(QPalette::Text, colour);
    }
  }

 private:
  std::vector<std::pair<char, QColor>> colours_;
};

}  // namespace

CRecordListView::CRecordListView(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  header()->setSectionsClickable(true);
  header()->setStretchLastSection(false);
  connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
    if (proxy_) proxy_->ClickColumn(column);
  });
}

CRecordListView::~CRecordListView() {
  // The proxy goes before the view forgets it.
  setModel(nullptr);
}

void CRecordListView::SetListModel(CRecordListModel* model, std::vector<bool> firstAscending) {
  auto proxy = std::make_unique<CListSortProxy>(std::move(firstAscending));
  proxy->setSourceModel(model);
  // The view changes to the new proxy before the assignment below destroys the old one; in the
  // other order it would hold a deleted model for a moment. The source model is not owned here and
  // must outlive its use.
  setModel(proxy.get());
  proxy_ = std::move(proxy);
  defaultWidths_.clear();
  for (const CRecordListModel::Column& column : model->Columns()) {
    defaultWidths_.push_back(column.width);
  }
  SetColumnWidths(defaultWidths_);
}

void CRecordListView::SetFlagColours(std::vector<std::pair<char, QColor>> colours) {
  // setItemDelegate takes no ownership; the parent passed here is what frees the delegate.
  setItemDelegate(new FlagColourDelegate(std::move(colours), this));
}

void CRecordListView::SetColumnWidths(const std::vector<int>& widths) {
  for (size_t c = 0; c < widths.size(); ++c) setColumnWidth(static_cast<int>(c), widths[c]);
}

std::vector<int> CRecordListView::ColumnWidths() const {
  std::vector<int> widths;
  for (int c = 0; model() && c < model()->columnCount(); ++c) widths.push_back(columnWidth(c));
  return widths;
}

void CRecordListView::LoadColumnWidths(const std::string& file, const std::string& section,
                                       const std::string& prefix) {
  widthFile_ = file;
  widthSection_ = section;
  widthPrefix_ = prefix;
  std::vector<int> widths;
  // The count comes from the model's columns, so nothing is read before SetListModel. Each model
  // width serves as the default for its key.
  for (size_t c = 0; c < defaultWidths_.size(); ++c) {
    widths.push_back(ReadProfileInt(section, ColumnWidthKey(prefix, static_cast<int>(c)),
                                    defaultWidths_[c], file));
  }
  SetColumnWidths(widths);
}

void CRecordListView::SaveColumnWidths() const {
  // An empty prefix means that no widths were loaded, so there is no place to save to.
  if (widthPrefix_.empty()) return;
  qor::SaveColumnWidths(widthFile_, widthSection_, widthPrefix_, ColumnWidths());
}

void CRecordListView::LoadViewFont(const std::string& section, const std::string& machineFile) {
  font_ = std::make_unique<CViewFont>(section, machineFile);
  if (font_->Load()) CViewFont::Apply(font_->Font(), {this});
}

void CRecordListView::SaveViewFont() const {
  if (font_) font_->Save();
}

std::optional<int> CRecordListView::SelectedRecord() const {
  const QModelIndex current = currentIndex();
  // The current index can remain on a row that was deselected, so the selection is asked as well.
  if (!proxy_ || !current.isValid() || !selectionModel()->isRowSelected(current.row(), {})) {
    return std::nullopt;
  }
  return proxy_->RecordIndex(current.row());
}

std::vector<int> CRecordListView::SelectedRecords() const {
  std::vector<int> rows;
  if (!proxy_) return rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  // selectedRows follows no screen order. Rows picked as 4, 1 become 1, 4 here, and the result
  // lists their records in that order, which need not be ascending record numbers.
  std::sort(rows.begin(), rows.end());
  std::vector<int> records;
  for (int row : rows) records.push_back(proxy_->RecordIndex(row));
  return records;
}

}  // namespace qor
