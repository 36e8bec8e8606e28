/*
 * Collects the current password and the new one twice, and leaves the judgement to PasswordChange.
 * Nothing is compared here, so OK is on from the start.
 */
#include "main/widgets/password_change_dialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"

namespace qor {

PasswordChangeDialog::PasswordChangeDialog(CMainApp& app, QWidget* parent)
    : QDialog(parent), change_(app) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle("ＭＯＲＵＫＡ　パスワードの変更");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  current_ = LimitedEdit(this, kCurrentEdit, kPasswordBytes, true);
  fresh_ = LimitedEdit(this, kNewEdit, kPasswordBytes, true);
  again_ = LimitedEdit(this, kAgainEdit, kPasswordBytes, true);
  form->addRow("旧パスワード入力", current_);
  form->addRow("新パスワード入力", fresh_);
  form->addRow("新パスワード再入力", again_);
  layout->addLayout(form);
  AddDialogButtons(this, layout);
}

// Submit takes the old password, the new one and its repeat, in that order. On false the dialog
// stays open for another try.
void PasswordChangeDialog::accept() {
  if (change_.Submit(current_->text().toStdString(), fresh_->text().toStdString(),
                     again_->text().toStdString())) {
    QDialog::accept();
  }
}

}  // namespace qor
