/*
 * Supplies the post list's rows from the board viewer: a row is turned into a record index by the
 * viewer, and the text or flag is then made from that record. The model keeps only a reference and
 * no posts of its own, so the viewer must outlive it.
 */
#include "boards/bbs/widgets/post_list_model.h"

#include "boards/bbs/board_viewer.h"

namespace qor {
namespace {

constexpr int kDefaultWidth = 100;

std::vector<CListWindowModel::Column> PostColumns() {
  std::vector<CListWindowModel::Column> columns;
  for (int c = 0; c < kPostColumnCount; ++c) columns.push_back({BoardViewer::ColumnTitle(c), kDefaultWidth});
  return columns;
}

}  // namespace

CPostListModel::CPostListModel(const BoardViewer& viewer, QObject* parent)
    : CListWindowModel(PostColumns(), parent), viewer_(viewer) {}

QVariant CPostListModel::data(const QModelIndex& index, int role) const {
  if (role == Qt::TextAlignmentRole && index.column() == 1) {
    return QVariant::fromValue(static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
  }
  return CListWindowModel::data(index, role);
}

int CPostListModel::RecordOfRow(int row) const { return viewer_.RecordOfRow(row); }

int CPostListModel::RecordCount() const { return viewer_.RowCount(); }

// The older posts of a list that changed before they were read are blank; the rows show
// nothing until the board is loaded anew.
std::string CPostListModel::CellText(int row, int column) const {
  // The post is fetched before PartLost is asked, so a loss that comes to light during the fetch
  // blanks this cell too.
  const ListRecord& post = viewer_.Posts().GetAt(RecordOfRow(row));
  return viewer_.Posts().PartLost() ? std::string() : BoardViewer::CellText(post, column);
}

char CPostListModel::RowFlag(int row) const {
  const ListRecord& post = viewer_.Posts().GetAt(RecordOfRow(row));
  // After a loss the flag is '0', so a blank row is not shown as important.
  return viewer_.Posts().PartLost() ? '0' : BoardViewer::RowFlag(post);
}

}  // namespace qor
