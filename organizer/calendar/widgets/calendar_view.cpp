/*
 * Lays out the calendar form and keeps its clock, day counts, date line and grid in step with the
 * document and the settings. The selected date lives in the grid; the view reads it from there and
 * rebuilds the texts in UpdateDateLine after a click, a move or a reload. The view type and first
 * weekday are kept in the document and pushed to the grid, so both must change together.
 * OnInitialUpdate connects the grid to the lists and starts the clock, and OnClose stops it and
 * stores the settings.
 */
#include "organizer/calendar/widgets/calendar_view.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <algorithm>

#include "organizer/calendar/model/calendar_date_line.h"
#include "organizer/calendar/model/calendar_settings.h"
#include "organizer/calendar/widgets/calendar_grid.h"
#include "organizer/calendar/widgets/qor_cale_doc.h"
#include "platform/clock.h"

namespace qor {
namespace {

constexpr int kClockMs = 1000;

}  // namespace

CCalendarView::CCalendarView(CQorCaleDoc& document, const ConnectArgs& args, QWidget* parent)
    : QWidget(parent),
      document_(document),
      args_(args),
      clock_(new QLabel(QStringLiteral("時間"), this)),
      dayCount_(new QComboBox(this)),
      dateLine_(new QLabel(QStringLiteral("日付"), this)),
      font_(kFontSection, args.MachineSettingsPath()),
      grid_(new CalendarGrid(this)) {
  setObjectName(QStringLiteral("101"));
  clock_->setObjectName(QString::number(kClock));
  clock_->setTextFormat(Qt::PlainText);
  dayCount_->setObjectName(QString::number(kDayCountBox));
  dateLine_->setObjectName(QString::number(kDateLine));
  dateLine_->setTextFormat(Qt::PlainText);
  dateLine_->setAlignment(Qt::AlignCenter);
  grid_->setGeometry(0, 0, 100, 100);
  // Needs grid_ to exist, since it sets the grid's colours. It puts the first weekday and view
  // type in the document only, so they are passed to the grid below.
  LoadCalendarSettings();
  grid_->SetFirstWeekday(document_.firstWeekday);
  // Any other stored type leaves the grid in the model's initial view.
  if (document_.viewType == CalendarGridModel::kWeekView) {
    grid_->SetViewType(CalendarGridModel::kWeekView);
  }

  // activated fires only for a choice by the user, so the clear and setCurrentIndex in
  // UpdateDateLine do not overwrite the remembered line.
  connect(dayCount_, &QComboBox::activated, this, [this](int index) { dayCountLine_ = index; });
  // The grid has already moved its selection here. A press that missed every day arrives too, and
  // then the same date is announced again.
  connect(grid_, &CalendarGrid::pressed, this, [this] {
    UpdateDateLine();
    emit selectedDateChanged();
  });
  connect(&timer_, &QTimer::timeout, this, [this] {
    ShowClock();
    emit clockTicked();
  });
}

CalendarDate CCalendarView::SelectedDate() const { return grid_->GetSelectedDate(); }

QString CCalendarView::DateLineText() const { return dateLine_->text(); }

void CCalendarView::LoadCalendarSettings() {
  CalendarSettings settings;
  settings.Load(args_.UserSettingsPath());
  dayCountLine_ = settings.dayCount;
  document_.firstWeekday = settings.firstWeekday;
  document_.viewType = settings.viewType;
  document_.birthday = settings.birthday;
  for (int i = 0; i < 7; ++i) grid_->SetWeekdayColor(i, settings.weekdayColours[static_cast<size_t>(i)]);
  grid_->SetHolidayColor(settings.holidayColour);
}

void CCalendarView::OnInitialUpdate() {
  if (font_.Load()) grid_->SetGridFont(font_.Font());
  // The grid is given the address of the document's own map, so the document must outlive its use
  // by the grid.
  grid_->SetScheduleMap(&document_.Schedules());
  grid_->SetEventMap(document_.Events().Lookup());
  UpdateDateLine();
  ShowClock();
  timer_.start(kClockMs);
}

void CCalendarView::OnUpdate() {
  // The selected date may lie in a year other than the one the events were last expanded around.
  document_.Events().EnsureYear(SelectedDate().year);
  grid_->update();
}

void CCalendarView::OnClose() {
  timer_.stop();
  // The settings are kept best effort: a failed write leaves the earlier values.
  CalendarSettings::SaveDayCountAndType(dayCount_->currentIndex(), document_.viewType,
                                        args_.UserSettingsPath());
  font_.Save();
}

void CCalendarView::OnReloadSettings() {
  // The view shown stays, so that the grid, the 月間/週間 marks and the type kept at close
  // agree.
  const int shown = document_.viewType;
  LoadCalendarSettings();
  document_.viewType = shown;
  // LoadCalendarSettings hands the grid its colours but not the first weekday.
  grid_->SetFirstWeekday(document_.firstWeekday);
  UpdateDateLine();
  grid_->update();
}

void CCalendarView::MoveTo(const CalendarDate& date) {
  if (!date.IsValid()) return;
  // The events of the new year are made ready before the grid is asked to show it.
  document_.Events().EnsureYear(date.year);
  grid_->SetSelectedDate(date);
  UpdateDateLine();
  emit selectedDateChanged();
}

void CCalendarView::SetViewType(int type) {
  document_.viewType = type;
  grid_->SetViewType(type);
  UpdateDateLine();
}

void CCalendarView::ChooseFont() {
  if (font_.Choose(this, grid_->font())) grid_->SetGridFont(font_.Font());
}

void CCalendarView::UpdateDateLine() {
  const CalendarDate date = SelectedDate();
  dateLine_->setText(QString::fromStdString(
      CalendarDateLine::Text(date, CalendarDateLine::LunarTextOf(date))));
  // Emptied also without a birthday: a settings reload that removed it leaves no counts of
  // the old one.
  dayCount_->clear();
  if (document_.birthday == 0) return;
  for (const std::string& line : CalendarDateLine::DayCounts(date, document_.birthday)) {
    dayCount_->addItem(QString::fromStdString(line));
  }
  dayCount_->setCurrentIndex(dayCountLine_ >= 0 && dayCountLine_ < dayCount_->count() ? dayCountLine_ : -1);
}

void CCalendarView::ShowClock() {
  char text[16];
  const std::tm now = Clock::LocalNow();
  std::strftime(text, sizeof text, "%H:%M:%S", &now);
  clock_->setText(QString::fromLatin1(text));
}

void CCalendarView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The clock takes at least the room of its text in the form's font.
  const int clockWidth = std::max(45, clock_->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 4);
  clock_->setGeometry(5, 8, clockWidth, std::max(15, clock_->sizeHint().height()));
  // The box takes what the clock leaves, with 5 pixels free at the right: a clock of 45 in a form
  // of 300 puts it at 55 with a width of 240.
  const int boxLeft = 10 + clockWidth;
  dayCount_->setGeometry(boxLeft, 5, width() - boxLeft - 5, dayCount_->sizeHint().height());
  dateLine_->setGeometry(0, 30, width(), 13);
  grid_->setGeometry(0, 50, width(), height() - 50);
}

void CCalendarView::contextMenuEvent(QContextMenuEvent* event) {
  // A right click on the grid gets here as well, because QWidget ignores the context menu event by
  // default and it passes to the parent.
  if (menu_) menu_->exec(event->globalPos());
}

}  // namespace qor
