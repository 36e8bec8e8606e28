#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <utility>
#include <vector>

namespace qor {

// The owner-drawn rows of the list view: a row not highlighted takes the colour of its flag
// (CListWindowModel::kFlagRole) in every column, a highlighted one the highlight colours
// whatever its flag, with or without the focus; a text too wide for its column is shortened
// with "..." (FitTextToWidth, offset 4 in column 0, 12 elsewhere) and then drawn left-aligned;
// a row's small image (its DecorationRole in column 0) stands before its label.
class CListRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using FlagColours = std::vector<std::pair<char, QColor>>;

  explicit CListRowDelegate(FlagColours colours, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

  // The text colour of a row that is not highlighted; invalid: the palette's text colour.
  QColor FlagColour(char flag) const;

  // The side of a row's small image.
  static constexpr int kImageSize = 16;
  // Pixels of a column kept free of text around it: the label 4, the sub-items 12.
  static int TextOffset(int column) { return column == 0 ? 4 : 12; }
  // Pixels of a cell's side left blank: the label 2, the sub-items 6.
  static int TextMargin(int column) { return column == 0 ? 2 : 6; }

 private:
  FlagColours colours_;
};

}  // namespace qor
