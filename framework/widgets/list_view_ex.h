#pragma once

#include <QColor>
#include <QPoint>
#include <QTreeView>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/record_table_model.h"
#include "framework/widgets/view_font.h"

class QMenu;
class QPagedPaintDevice;

namespace qor {

class CListSortProxy;

// The list view control of every list window: rows of a CListWindowModel in the order of its
// sort proxy (a column click sorts, SortByColumn), drawn by CListRowDelegate as whole rows in
// the colour of their flag, the highlight of a selected row reaching the right edge also where
// the columns end earlier and staying while the list has no focus, the focus rectangle around
// the current row while it has. It keeps its column widths in the user settings and its font
// in the machine settings, shows the window's list menu, and hands back the records of the
// selected rows: their indexes in the window's records, whatever the order shown.
class CListViewEx : public QTreeView {
  Q_OBJECT
 public:
  explicit CListViewEx(QWidget* parent = nullptr);
  ~CListViewEx() override;

  // Shows the model (not owned) through a sort proxy of the view; firstAscending[i] is the
  // direction of column i's first click. Columns take the widths of the column table.
  void SetListModel(CListWindowModel* model, std::vector<bool> firstAscending);
  CListSortProxy* SortProxy() const { return proxy_.get(); }

  // The text colour of the rows whose flag is the character; other rows keep the text colour.
  void SetFlagColours(std::vector<std::pair<char, QColor>> colours);

  // The window's list menu (not owned), shown at a right click while a row is selected.
  void SetContextMenu(QMenu* menu) { contextMenu_ = menu; }
  // ShowListContextMenu: false (and nothing shown) while no row is selected.
  bool ShowListContextMenu(const QPoint& globalPos);

  void SetColumnWidths(const std::vector<int>& widths);
  std::vector<int> ColumnWidths() const;
  // The widths under prefix + "%02d" in the section of the user settings file, the column
  // table's widths by default; SaveColumnWidths writes the current ones under the same keys.
  void LoadColumnWidths(const std::string& file, const std::string& section,
                        const std::string& prefix);
  void SaveColumnWidths() const;

  // LoadViewFont: the font of the machine settings' section, when they give one.
  void LoadViewFont(const std::string& section, const std::string& machineFile);
  // SaveViewFont: what changed since the load.
  void SaveViewFont() const;
  CViewFont* ViewFont() const { return font_.get(); }

  // The rows as shown with the model's headings, printed as a CListPrintJob titled
  // titlePrefix + the time of printing ("%Y/%m/%d %H:%M"); false when printing could not begin.
  bool PrintShownRows(QPagedPaintDevice* device, const QString& titlePrefix) const;

  // The record of the current row when it is selected.
  std::optional<int> SelectedRecord() const;
  // The records of every selected row, in the order shown.
  std::vector<int> SelectedRecords() const;
  // The records of every row, in the order shown.
  std::vector<int> ShownRecords() const;
  // Exactly the rows of these records selected, wherever they are shown; the current row stays.
  void SelectRecords(const std::vector<int>& records);
  // Copies of the selected records, in the order shown, from the view's
  // CRecordTableModel<Record>; copies, since a reload may run behind any box or dialog that
  // follows.
  template <class Record>
  std::vector<Record> SelectedEntries() const {
    std::vector<Record> entries;
    const auto* model = dynamic_cast<const CRecordTableModel<Record>*>(model_);
    if (!model) return entries;
    for (int record : SelectedRecords()) entries.push_back(model->RecordAt(record));
    return entries;
  }

 signals:
  // The user chose a row (a click, the keys, or setCurrentIndex in code): the record of the
  // row that became current. A click makes a row current before it selects it, so a handler
  // takes this record rather than asking for the selected one. Neither the list's taking the
  // focus nor a reload of its model chooses a row.
  void RowChosen(int record);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  CListWindowModel* model_ = nullptr;
  std::unique_ptr<CListSortProxy> proxy_;
  std::unique_ptr<CViewFont> font_;
  QMenu* contextMenu_ = nullptr;
  std::vector<int> defaultWidths_;
  std::string widthFile_, widthSection_, widthPrefix_;
  // Set while the model resets or removes rows: a current row that moves then is no choice.
  bool reloading_ = false;
  bool focusing_ = false;
};

}  // namespace qor
