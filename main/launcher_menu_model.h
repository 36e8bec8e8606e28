#pragma once

#include <QAbstractListModel>
#include <string>
#include <vector>

#include "main/launcher_entry_list.h"

// The rows of one page of the menu sheet over the document's entry list: a heading, then one
// row per function entry or per program entry in list order. Every change goes to the list
// at once and is announced, so that whatever else shows the entries follows it.
namespace qor {

class LauncherMenuModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum class Page { kFunctions, kPrograms };
  static constexpr const char* kHeading = "メニュー\tLEFT\tTOP\tRIGHT\tBOTTOM";

  LauncherMenuModel(LauncherEntryList& entries, Page page, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // "title\tleft\ttop\tright\tbottom", on the program page followed by "\tpath".
  std::string RowText(int row) const;
  // The entry the row stands for; nullptr for the heading and rows out of range.
  const LauncherEntry* EntryOfRow(int row) const;

  // A function row whose entry has a rectangle, or any program row.
  bool CanDelete(int row) const;
  // A function entry loses its rectangle and stays; a program entry leaves the list. The
  // other rows keep standing for their own entries. False when the row cannot be deleted.
  bool DeleteRow(int row);
  // False for the heading and rows out of range.
  bool SetRowRect(int row, const LauncherEntry::Rect& rect);

 signals:
  void entriesChanged();

 private:
  LauncherEntryList& entries_;
  Page page_;
  std::vector<int> entryOfRow_;  // row r (r >= 1) stands for entry entryOfRow_[r - 1]
};

}  // namespace qor
