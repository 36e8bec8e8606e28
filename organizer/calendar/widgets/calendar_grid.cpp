/*
 * Paints the calendar table and turns mouse presses into date selections. The setters that change
 * what the model holds hand the value on and then request a repaint, so nothing is drawn outside
 * paintEvent. Painting and the hit test both give the model the widget's current size, which keeps
 * the cell under the pointer the same as the cell on screen.
 */
#include "organizer/calendar/widgets/calendar_grid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "platform/widgets/color_ref.h"

namespace qor {
namespace {

QRect ToQRect(const CalendarGridModel::Rect& r) {
  // The model's right and bottom are exclusive while this QRect constructor takes inclusive
  // corners, hence the - 1: left 0 and right 14 give pixels 0 to 13, a width of 14.
  return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

}  // namespace

CalendarGrid::CalendarGrid(QWidget* parent) : QWidget(parent) {
  setObjectName(QString::number(kId));
  // Qt no longer erases the background before a paint, so paintEvent must cover the whole widget
  // itself, which its first fillRect does.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor CalendarGrid::FromColorRef(uint32_t ref) {
  return qor::FromColorRef(ref);
}

void CalendarGrid::SetScheduleMap(const ScheduleMap* map) {
  model_.SetScheduleMap(map);
  update();
}

void CalendarGrid::SetEventMap(CalendarGridModel::EventLookup lookup) {
  model_.SetEventLookup(std::move(lookup));
  update();
}

void CalendarGrid::SetSelectedDate(const CalendarDate& date) {
  model_.SetSelectedDate(date);
  update();
}

void CalendarGrid::SetViewType(int type) {
  model_.SetViewType(type);
  update();
}

void CalendarGrid::SetFirstWeekday(int weekday) {
  model_.SetFirstWeekday(weekday);
  update();
}

void CalendarGrid::SetWeekdayColor(int index, uint32_t colour) {
  model_.SetWeekdayColor(index, colour);
  update();
}

void CalendarGrid::SetHolidayColor(uint32_t colour) {
  model_.SetHolidayColor(colour);
  update();
}

void CalendarGrid::SetGridFont(const QFont& font) {
  setFont(font);
  update();
}

void CalendarGrid::paintEvent(QPaintEvent* /*event*/) {
  const int width = this->width(), height = this->height();
  // Integer division leaves a remainder: a width of 100 gives columns of 14, and the month table
  // ends at 98.
  const int w = width / 7, h = height / 7;
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  painter.setFont(font());
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setPen(QPen(palette().color(QPalette::Dark), 1));
  if (model_.IsWeekView()) {
    painter.drawLine(0, 0, 0, height);
    painter.drawLine(w, 0, w, height);
    for (int i = 0; i <= 8; ++i) painter.drawLine(0, i * h, width, i * h);
  } else {
    for (int i = 0; i <= 8; ++i) {
      painter.drawLine(i * w, 0, i * w, 7 * h);
      painter.drawLine(0, i * h, 7 * w, i * h);
    }
  }
  // Drawn before the texts, which would otherwise be covered, and shrunk by a pixel on each side
  // to spare the grid lines.
  painter.fillRect(ToQRect(model_.SelectedCell(width, height)).adjusted(1, 1, -1, -1),
                   FromColorRef(CalendarGridModel::kYellow));
  for (const CalendarGridModel::Cell& cell : model_.LabelCells(width, height)) {
    painter.setPen(FromColorRef(cell.colour));
    painter.drawText(ToQRect(cell.rect), Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromStdString(cell.text));
  }
  for (const CalendarGridModel::Cell& cell : model_.DayCells(width, height)) {
    painter.setPen(FromColorRef(cell.colour));
    // A pixel or two off the grid lines.
    painter.drawText(ToQRect(cell.rect).adjusted(2, 1, -1, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromStdString(cell.text));
  }
}

void CalendarGrid::mousePressEvent(QMouseEvent* event) {
  const Qt::MouseButton button = event->button();
  if (button != Qt::LeftButton && button != Qt::RightButton) return QWidget::mousePressEvent(event);
  const QPoint at = event->position().toPoint();
  if (model_.Click(at.x(), at.y(), width(), height())) {
    update();
  } else {
    QApplication::beep();
  }
  // Emitted after Click has changed the model, so a slot that asks for the selected date gets the
  // new one.
  emit pressed(button, at);
}

}  // namespace qor
