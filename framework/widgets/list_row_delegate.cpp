/*
 * Paints one list cell at a time: background first, then the text colour, the row's image and the
 * fitted text. The cell rectangle is passed along and narrowed on the way, so each later step
 * works in the space the earlier one left. Painter state is saved at the start and restored at the
 * end, so no font or pen leaks into the next cell.
 */
#include "framework/widgets/list_row_delegate.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>

#include "framework/fit_text.h"
#include "framework/list_window_model.h"

namespace qor {

CListRowDelegate::CListRowDelegate(FlagColours colours, QObject* parent)
    : QStyledItemDelegate(parent), colours_(std::move(colours)) {}

// Scans in table order, so the first entry wins when a character occurs twice; no match gives an
// invalid colour, which paint takes as "keep the palette's text colour".
QColor CListRowDelegate::FlagColour(char flag) const {
  for (const auto& [character, colour] : colours_) {
    if (flag == character) return colour;
  }
  return {};
}

void CListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  const QPalette& palette = option.palette;
  const bool highlighted = option.state & QStyle::State_Selected;
  painter->save();
  painter->fillRect(option.rect, highlighted ? palette.color(QPalette::Active, QPalette::Highlight)
                                             : palette.color(QPalette::Base));
  QColor text = palette.color(QPalette::Text);
  if (highlighted) {
    text = palette.color(QPalette::Active, QPalette::HighlightedText);
  } else if (QColor flagged = FlagColour(static_cast<char>(index.data(CListWindowModel::kFlagRole).toInt()));
             flagged.isValid()) {
    text = flagged;
  }
  QRect cell = option.rect;
  // The row's small image (DecorationRole of column 0), 16 x 16 at the left of the label.
  if (const QVariant image = index.data(Qt::DecorationRole); image.canConvert<QIcon>()) {
    const QIcon icon = image.value<QIcon>();
    // Centred vertically: a row 20 high puts the image 2 pixels below its top.
    const QRect place(cell.left(), cell.top() + (cell.height() - kImageSize) / 2, kImageSize, kImageSize);
    icon.paint(painter, place, Qt::AlignCenter, highlighted ? QIcon::Selected : QIcon::Normal);
    // Moving the left edge makes the fitting below count the image too: a cell 100 wide leaves 84
    // for the label.
    cell.setLeft(cell.left() + kImageSize);
  }
  const QString shown = index.data(Qt::DisplayRole).toString();
  if (!shown.isEmpty()) {
    const int column = index.column();
    const QFontMetrics metrics(option.font);
    const std::string utf8 = shown.toStdString();
    const std::string fitted = FitTextToWidth(
        utf8, cell.width(), TextOffset(column),
        [&metrics](std::string_view part) {
          return metrics.horizontalAdvance(QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())));
        });
    Qt::Alignment alignment = Qt::AlignLeft;
    // Equal strings mean nothing was cut, and only then does the model's alignment count. Its
    // vertical bits are masked off because the draw call adds AlignVCenter itself.
    if (fitted == utf8) {
      const QVariant given = index.data(Qt::TextAlignmentRole);
      if (given.isValid()) alignment = Qt::Alignment(given.toInt()) & Qt::AlignHorizontal_Mask;
    }
    const int margin = TextMargin(column);
    painter->setFont(option.font);
    painter->setPen(text);
    painter->drawText(cell.adjusted(margin, 0, -margin, 0),
                      static_cast<int>(alignment | Qt::AlignVCenter | Qt::TextSingleLine),
                      QString::fromStdString(fitted));
  }
  painter->restore();
}

}  // namespace qor
