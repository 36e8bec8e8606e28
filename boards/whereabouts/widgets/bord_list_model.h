#pragma once

#include "framework/list_window_model.h"

namespace qor {

class WhereaboutsBoard;

// The list of the whereabouts board: the rows of the list the board shows (board or detail),
// each flagged by its state's colour ('S' start, 'E' end).
class CBordListModel : public CListWindowModel {
  Q_OBJECT
 public:
  static constexpr char kStartFlag = 'S';
  static constexpr char kEndFlag = 'E';

  explicit CBordListModel(const WhereaboutsBoard& board, QObject* parent = nullptr);

  // The first column's title follows the list shown (名前 or 日付).
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 protected:
  int RecordCount() const override;
  std::string CellText(int row, int column) const override;
  char RowFlag(int row) const override;

 private:
  const WhereaboutsBoard& board_;
};

}  // namespace qor
