#pragma once

#include <QWidget>
#include <cstdint>

#include "organizer/calendar/model/calendar_grid_model.h"

namespace qor {

// The calendar's picture, child 102 of the calendar form: one month as a table of seven
// columns or one week as seven rows, each day's events and schedules written into its
// cell, the selected day highlighted. A press of either mouse button selects the day under
// the pointer (or beeps) and is then passed on as pressed().
class CalendarGrid : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kId = 102;

  explicit CalendarGrid(QWidget* parent = nullptr);

  void SetScheduleMap(const ScheduleMap* map);
  void SetEventMap(CalendarGridModel::EventLookup lookup);
  void SetSelectedDate(const CalendarDate& date);
  CalendarDate GetSelectedDate() const { return model_.GetSelectedDate(); }
  void SetViewType(int type);
  void SetFirstWeekday(int weekday);
  void SetWeekdayColor(int index, uint32_t colour);
  void SetHolidayColor(uint32_t colour);
  // The font of the cell texts and weekday names.
  void SetGridFont(const QFont& font);

  const CalendarGridModel& Model() const { return model_; }
  // A colour reference 0x00BBGGRR as a colour.
  static QColor FromColorRef(uint32_t ref);

 signals:
  // After the hit test, hit or not.
  void pressed(Qt::MouseButton button, QPoint position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  CalendarGridModel model_;
};

}  // namespace qor
