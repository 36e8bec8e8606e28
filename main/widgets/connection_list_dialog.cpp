#include "main/widgets/connection_list_dialog.h"

#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

#include "main/connection_list.h"
#include "main/widgets/dialog_parts.h"

namespace qor {
namespace {

// A list box row "a\tb" with its tab stops at 84 and 200 dialog units.
class TabStopDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    item.widget->style()->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    // A dialog unit is a quarter of the average character width.
    const int unit = std::max(1, option.fontMetrics.averageCharWidth());
    const int stops[] = {0, 84 * unit / 4, 200 * unit / 4};
    const QStringList parts = text.split('\t');
    painter->save();
    painter->setPen(item.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                             : QPalette::Text));
    for (int i = 0; i < parts.size() && i < 3; ++i) {
      QRect cell = option.rect.adjusted(stops[i] + 2, 0, 0, 0);
      painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, parts[i]);
    }
    painter->restore();
  }
};

}  // namespace

ConnectionListDialog::ConnectionListDialog(const std::string& netDir, QWidget* parent)
    : QDialog(parent) {
  setObjectName("135");
  setWindowTitle("ＭＯＲＵＫＡ　接続名一覧");
  auto* layout = new QVBoxLayout(this);
  auto* list = new QListWidget(this);
  list->setObjectName("1004");
  list->setItemDelegate(new TabStopDelegate(list));
  layout->addWidget(list);
  dialog_parts::AddOkCancel(this, layout);
  for (const std::string& row : ConnectionList::Rows(netDir)) {
    list->addItem(QString::fromStdString(row));
  }
}

}  // namespace qor
