#pragma once

#include <QDialog>

class QSpinBox;

namespace qor {

// Dialog 132 "何日後 or 何日前": a number of days to move the selected date by.
class CDayOffsetDlg : public QDialog {
  Q_OBJECT
 public:
  enum Control : int { kDays = 1007 };
  static constexpr int kRange = 16383;

  explicit CDayOffsetDlg(QWidget* parent = nullptr);
  int Days() const;
  void SetDays(int days);

 private:
  QSpinBox* days_;
};

}  // namespace qor
