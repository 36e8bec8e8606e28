#pragma once

#include <QStyledItemDelegate>
#include <QTextOption>
#include <vector>

// Draws a row of the menu sheet's lists: tab-separated text at the page's tab stops, on the
// program page in two lines, the path under the title and the numbers.
namespace qor {

class MenuRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // tabStops in pixels for the first line; twoLines: the text after the fifth tab goes on a
  // second line, behind one tab stop at 16 pixels.
  MenuRowDelegate(std::vector<int> tabStops, bool twoLines, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // Built once: paint runs for every row shown.
  QTextOption firstLine_;
  QTextOption pathLine_;
  bool twoLines_;
};

}  // namespace qor
