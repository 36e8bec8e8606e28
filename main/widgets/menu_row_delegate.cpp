/*
 * Paints a list row in two passes: the style draws the item without its text, then the text goes
 * on top with tab stops. In two-line mode the row is split at its fifth tab, and sizeHint asks for
 * the double height that paint later halves.
 */
#include "main/widgets/menu_row_delegate.h"

#include <QApplication>
#include <QPainter>

namespace qor {
namespace {

constexpr int kPathTabStop = 16;
constexpr int kLineTabs = 5;  // title and four numbers

QTextOption TabOption(const std::vector<int>& stops) {
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  QList<QTextOption::Tab> tabs;
  for (int stop : stops) tabs << QTextOption::Tab(stop, QTextOption::LeftTab);
  option.setTabs(tabs);
  return option;
}

}  // namespace

MenuRowDelegate::MenuRowDelegate(std::vector<int> tabStops, bool twoLines, QObject* parent)
    : QStyledItemDelegate(parent),
      firstLine_(TabOption(tabStops)),
      pathLine_(TabOption({kPathTabStop})),
      twoLines_(twoLines) {}

void MenuRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QString text = item.text;
  // Emptied so that the style draws only the background and selection; otherwise the text would
  // appear twice.
  item.text.clear();
  QStyle* style = item.widget ? item.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

  QString first = text, second;
  if (twoLines_) {
    // Length of the first five fields. With A, 1, 2, 3, 4 and a path joined by tabs, cut is 9, the
    // index of the fifth tab. That tab is skipped and a new one put before the path, which moves
    // it to the path line's own stop. A row without a fifth tab leaves the second line empty.
    const qsizetype cut = text.section(QLatin1Char('\t'), 0, kLineTabs - 1).size();
    first = text.left(cut);
    if (cut < text.size()) second = QLatin1Char('\t') + text.mid(cut + 1);
  }
  painter->save();
  painter->setPen(item.palette.color(item.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                          : QPalette::Text));
  const QRect row = item.rect;
  const int half = twoLines_ ? row.height() / 2 : row.height();
  painter->drawText(QRectF(row.left(), row.top(), row.width(), half), first, firstLine_);
  if (twoLines_) {
    // The second line takes what the division left over: a height of 31 is split into 15 and 16.
    painter->drawText(QRectF(row.left(), row.top() + half, row.width(), row.height() - half), second, pathLine_);
  }
  painter->restore();
}

QSize MenuRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QFontMetrics metrics(option.font);
  const int line = metrics.height() + metrics.leading();
  return {QStyledItemDelegate::sizeHint(option, index).width(), twoLines_ ? 2 * line : line};
}

}  // namespace qor
