/*
 * Asks for a login name and password and closes with Accepted only when LoginCheck takes them.
 * After a refusal the dialog stays open with both texts in place for another try.
 */
#include "main/widgets/login_dialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"
#include "main/login_check.h"

namespace qor {

LoginDialog::LoginDialog(CMainApp& app, QWidget* parent) : QDialog(parent), app_(app) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle("ＭＯＲＵＫＡ　ログイン");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  loginName_ = LimitedEdit(this, kLoginNameEdit, kLoginNameBytes);
  password_ = LimitedEdit(this, kPasswordEdit, kPasswordBytes, true);
  form->addRow("LOGIN名", loginName_);
  form->addRow("ﾊﾟｽﾜｰﾄﾞ", password_);
  layout->addLayout(form);
  AddDialogButtons(this, layout);
}

// Overrides QDialog's slot, so the check comes before the close.
void LoginDialog::accept() {
  if (LoginCheck(app_).Submit(loginName_->text().toStdString(), password_->text().toStdString())) {
    QDialog::accept();
  }
}

}  // namespace qor
