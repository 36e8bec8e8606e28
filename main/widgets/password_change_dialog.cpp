#include "main/widgets/password_change_dialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "main/widgets/dialog_parts.h"

namespace qor {

PasswordChangeDialog::PasswordChangeDialog(CMainApp& app, QWidget* parent)
    : QDialog(parent), change_(app) {
  setObjectName("132");
  setWindowTitle("ＭＯＲＵＫＡ　パスワードの変更");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  current_ = dialog_parts::LimitedEdit(this, "1000", 8, true);
  fresh_ = dialog_parts::LimitedEdit(this, "1001", 8, true);
  again_ = dialog_parts::LimitedEdit(this, "1002", 8, true);
  form->addRow("旧パスワード入力", current_);
  form->addRow("新パスワード入力", fresh_);
  form->addRow("新パスワード再入力", again_);
  layout->addLayout(form);
  dialog_parts::AddOkCancel(this, layout);
}

void PasswordChangeDialog::accept() {
  if (change_.Submit(current_->text().toStdString(), fresh_->text().toStdString(),
                     again_->text().toStdString())) {
    QDialog::accept();
  }
}

}  // namespace qor
