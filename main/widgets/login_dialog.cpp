#include "main/widgets/login_dialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "main/login_check.h"
#include "main/widgets/dialog_parts.h"

namespace qor {

LoginDialog::LoginDialog(CMainApp& app, QWidget* parent) : QDialog(parent), app_(app) {
  setObjectName("148");
  setWindowTitle("ＭＯＲＵＫＡ　ログイン");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  loginName_ = dialog_parts::LimitedEdit(this, "1015", 20);
  password_ = dialog_parts::LimitedEdit(this, "1016", 8, true);
  form->addRow("LOGIN名", loginName_);
  form->addRow("ﾊﾟｽﾜｰﾄﾞ", password_);
  layout->addLayout(form);
  dialog_parts::AddOkCancel(this, layout);
}

void LoginDialog::accept() {
  if (LoginCheck(app_).Submit(loginName_->text().toStdString(), password_->text().toStdString())) {
    QDialog::accept();
  }
}

}  // namespace qor
