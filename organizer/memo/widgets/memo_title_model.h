#pragma once

#include "framework/list_window_model.h"
#include "organizer/memo/memo_store.h"

namespace qor {

// The rows of the memo store's title list; a title edited in place renames its memo.
class CMemoTitleModel : public CListWindowModel {
  Q_OBJECT
 public:
  explicit CMemoTitleModel(MemoStore& store, QObject* parent = nullptr);

  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // An empty edit changes nothing.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  // The row that has the focus shows the focused image, every other row the plain one; -1:
  // none (as after a refill).
  void SetFocusRecord(int record);

 protected:
  int RecordCount() const override;
  std::string CellText(int row, int column) const override;
  char RowFlag(int) const override { return '\0'; }

 private:
  static std::vector<Column> Headings(const MemoStore& store);
  MemoStore& store_;
  int focusRecord_ = -1;
};

}  // namespace qor
