#pragma once

#include <QTimer>
#include <QWidget>
#include <string>

#include "framework/connect_args.h"
#include "framework/widgets/view_font.h"
#include "organizer/calendar/calendar_date.h"

class QComboBox;
class QLabel;
class QMenu;

namespace qor {

class CalendarGrid;
class CQorCaleDoc;

// The calendar form above the schedule list: the clock, the day-count box, the date line
// with the old-calendar date and the sexagenary name, and the grid.
class CCalendarView : public QWidget {
  Q_OBJECT
 public:
  enum Control : int { kClock = 1000, kDayCountBox = 1001, kDateLine = 1002 };
  static constexpr char kFontSection[] = "Cale";

  CCalendarView(CQorCaleDoc& document, const ConnectArgs& args, QWidget* parent = nullptr);

  // Font, maps, date line and clock.
  void OnInitialUpdate();
  // Every update of the views: the events of the selected year, the grid redrawn.
  void OnUpdate();
  // The views' close: clock stopped, DayCount and Type stored, the font saved.
  void OnClose();
  // WM_RELOAD_SETTINGS.
  void OnReloadSettings();

  // Moves the selected date: events of its year, the grid, the date line.
  void MoveTo(const CalendarDate& date);
  // 月間 (31) and 週間 (7).
  void SetViewType(int type);
  // ｶﾚﾝﾀﾞｰ ﾌｫﾝﾄ.
  void ChooseFont();
  void UpdateDateLine();

  // Menu 131 "カレンダー" (not owned), shown at a right click on the form.
  void SetContextMenu(QMenu* menu) { menu_ = menu; }

  CalendarGrid* Grid() const { return grid_; }
  CalendarDate SelectedDate() const;
  QString DateLineText() const;
  QComboBox* DayCountBox() const { return dayCount_; }

 signals:
  // The selected date changed (a command, a dialog or a click).
  void selectedDateChanged();
  // A tick of the clock: a new day may have made the selected date a past one.
  void clockTicked();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void LoadCalendarSettings();
  void ShowClock();

  CQorCaleDoc& document_;
  const ConnectArgs& args_;
  QLabel* clock_;
  QComboBox* dayCount_;
  QLabel* dateLine_;
  CViewFont font_;
  CalendarGrid* grid_;
  QMenu* menu_ = nullptr;
  int dayCountLine_ = 0;
  QTimer timer_;
};

}  // namespace qor
