#pragma once

#include "framework/list_window_model.h"

namespace qor {

class BoardViewer;

// The post list's rows: the shown board's posts newest first, flagged '1' (red) when
// important. A row's record index is that of its post in the board's list.
class CPostListModel : public CListWindowModel {
  Q_OBJECT
 public:
  explicit CPostListModel(const BoardViewer& viewer, QObject* parent = nullptr);

  // 番号 is right-aligned.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  int RecordOfRow(int row) const override;
  int RowOfRecord(int record) const override { return RecordOfRow(record); }

 protected:
  int RecordCount() const override;
  std::string CellText(int row, int column) const override;
  char RowFlag(int row) const override;

 private:
  const BoardViewer& viewer_;
};

}  // namespace qor
