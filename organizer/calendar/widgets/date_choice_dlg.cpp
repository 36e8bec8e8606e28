/*
 * Lets the user pick a date from three boxes and refuses to close with OK until they form a valid
 * one. FitDays matches the day list to the year and month whenever either changes, and Date reads
 * the boxes back. Month and day are held as list positions, one less than their number, so an
 * empty choice of -1 reads as 0.
 */
#include "organizer/calendar/widgets/date_choice_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"

namespace qor {
namespace {

QComboBox* Combo(QWidget* parent, int id, int first, int last) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::number(id));
  for (int i = first; i <= last; ++i) combo->addItem(QString::number(i));
  return combo;
}

}  // namespace

CDateChoiceDlg::CDateChoiceDlg(const CalendarDate& selected, QWidget* parent)
    : QDialog(parent),
      year_(Combo(this, kYear, 1995, 2000)),
      month_(Combo(this, kMonth, 1, 12)),
      day_(Combo(this, kDay, 1, 31)) {
  setWindowTitle(QStringLiteral("日付指定"));
  year_->setEditable(true);
  TakeTextAsTyped(year_);
  year_->lineEdit()->setMaxLength(4);
  // The validator still lets the box be empty or 0 while typing; accept makes the final check.
  year_->setValidator(new QIntValidator(0, 9999, year_));
  year_->setEditText(QString::number(selected.year));
  month_->setCurrentIndex(selected.month - 1);
  day_->setCurrentIndex(selected.day - 1);
  // Called by hand because the signals are connected only afterwards.
  FitDays();
  // Changing the year or the month fits the day list at once, not only when the box loses
  // the focus.
  connect(year_, &QComboBox::editTextChanged, this, &CDateChoiceDlg::FitDays);
  connect(month_, &QComboBox::currentIndexChanged, this, &CDateChoiceDlg::FitDays);

  auto* grid = new QGridLayout;
  const std::pair<QComboBox*, const char*> row[] = {{year_, "年"}, {month_, "月"}, {day_, "日"}};
  int column = 0;
  for (const auto& [combo, label] : row) {
    grid->addWidget(combo, 0, column++);
    grid->addWidget(PlainLabel(QString::fromUtf8(label), this), 0, column++);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  AddDialogButtons(this, layout);
}

void CDateChoiceDlg::FitDays() {
  const int days = CalendarDate::DaysInMonth(year_->currentText().toInt(), month_->currentIndex() + 1);
  // The day chosen stays chosen while the month has it; otherwise none is.
  const int chosen = day_->currentIndex();
  while (day_->count() > days) day_->removeItem(day_->count() - 1);
  while (day_->count() < days) day_->addItem(QString::number(day_->count() + 1));
  // With the 31st chosen (index 30), a change to April leaves 30 days, so the choice becomes -1
  // and Date gives day 0, which accept refuses.
  day_->setCurrentIndex(chosen < days ? chosen : -1);
}

CalendarDate CDateChoiceDlg::Date() const {
  return CalendarDate(year_->currentText().toInt(), month_->currentIndex() + 1,
                      day_->currentIndex() + 1);
}

void CDateChoiceDlg::accept() {
  if (!Date().IsValid()) {
    QApplication::beep();
    // Returning without QDialog::accept keeps the dialog open for a correction.
    return;
  }
  QDialog::accept();
}

}  // namespace qor
