#include "boards/whereabouts/widgets/bord_list_model.h"

#include "boards/whereabouts/whereabouts_board.h"

namespace qor {
namespace {

constexpr int kDefaultWidth = 100;

std::vector<CListWindowModel::Column> BoardColumns() {
  std::vector<CListWindowModel::Column> columns;
  for (const std::string& title : BoardColumnTitles(false)) columns.push_back({title, kDefaultWidth});
  return columns;
}

}  // namespace

CBordListModel::CBordListModel(const WhereaboutsBoard& board, QObject* parent)
    : CListWindowModel(BoardColumns(), parent), board_(board) {}

QVariant CBordListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
      section < static_cast<int>(kBoardColumnCount)) {
    return QString::fromStdString(board_.ColumnTitles()[static_cast<size_t>(section)]);
  }
  return CListWindowModel::headerData(section, orientation, role);
}

int CBordListModel::RecordCount() const { return board_.RowCount(); }

std::string CBordListModel::CellText(int row, int column) const {
  // Builds all the row's texts to return one; the column is not checked and must be below
  // kBoardColumnCount.
  return board_.RowTexts(row)[static_cast<size_t>(column)];
}

char CBordListModel::RowFlag(int row) const {
  switch (board_.Colour(row)) {
    case RowColour::kStart: return kStartFlag;
    case RowColour::kEnd: return kEndFlag;
    case RowColour::kNormal: break;
  }
  return '\0';
}

}  // namespace qor
