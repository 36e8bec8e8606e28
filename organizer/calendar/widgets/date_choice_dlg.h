#pragma once

#include <QDialog>

#include "organizer/calendar/calendar_date.h"

class QComboBox;

namespace qor {

// Dialog 133 "日付指定": a year, month and day to select. The day list always holds the
// days of the chosen month.
class CDateChoiceDlg : public QDialog {
  Q_OBJECT
 public:
  enum Control : int { kYear = 1011, kMonth = 1012, kDay = 1002 };

  CDateChoiceDlg(const CalendarDate& selected, QWidget* parent = nullptr);
  // The date chosen; meaningful once the dialog was accepted.
  CalendarDate Date() const;
  // OK takes only a valid date: a year 1..9999 and a day of the list.
  void accept() override;

 private:
  void FitDays();

  QComboBox* year_;
  QComboBox* month_;
  QComboBox* day_;
};

}  // namespace qor
