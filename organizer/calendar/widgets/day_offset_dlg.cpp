/*
 * Asks for a signed number of days in a single spin box, starting at 0.
 */
#include "organizer/calendar/widgets/day_offset_dlg.h"

#include <QSpinBox>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"

namespace qor {

CDayOffsetDlg::CDayOffsetDlg(QWidget* parent) : QDialog(parent), days_(new QSpinBox(this)) {
  setWindowTitle(QStringLiteral("何日後 or 何日前"));
  days_->setObjectName(QString::number(kDays));
  days_->setRange(-kRange, kRange);
  days_->setValue(0);
  days_->setGroupSeparatorShown(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(days_);
  AddDialogButtons(this, layout);
}

int CDayOffsetDlg::Days() const { return days_->value(); }

// QSpinBox clamps to its range, so 20000 becomes 16383 and Days returns that.
void CDayOffsetDlg::SetDays(int days) { days_->setValue(days); }

}  // namespace qor
