/*
 * Asks for a name and a login name and passes both to NameRegistration, closing only when Submit
 * succeeds. Every edit of either field sets the state of the OK button again.
 */
#include "main/widgets/name_registration_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"
#include "main/main_app.h"
#include "main/name_registration.h"
#include "framework/widgets/password_input_dialog.h"

namespace qor {

NameRegistrationDialog::NameRegistrationDialog(CMainApp& app, QWidget* parent)
    : QDialog(parent), app_(app) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle("自分で名前の登録");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PlainLabel("ﾈｯﾄﾜｰｸﾃﾞｨﾚｸﾄﾘ", this));
  layout->addWidget(PlainLabel(QString::fromStdString(app.netDir), this, kFolderText));
  layout->addWidget(PlainLabel("名前を入力してください", this));
  name_ = LimitedEdit(this, kNameEdit, kNameBytes);
  layout->addWidget(name_);
  layout->addWidget(PlainLabel("ＬＯＧＩＮ名を入力してください", this));
  loginName_ = LimitedEdit(this, kLoginNameEdit, kLoginNameBytes);
  layout->addWidget(loginName_);
  ok_ = AddDialogButtons(this, layout);
  // Both fields start empty and textChanged reports only changes, so the first state is set by
  // hand.
  ok_->setEnabled(false);
  connect(name_, &QLineEdit::textChanged, this, &NameRegistrationDialog::UpdateOk);
  connect(loginName_, &QLineEdit::textChanged, this, &NameRegistrationDialog::UpdateOk);
}

void NameRegistrationDialog::UpdateOk() {
  ok_->setEnabled(!name_->text().isEmpty() && !loginName_->text().isEmpty());
}

void NameRegistrationDialog::accept() {
  // accept can be called without a click on the button, so its state is tested here too and an
  // empty name does not reach Submit.
  if (!ok_->isEnabled()) return;
  // The password question is handed over as a callback, which gives the password dialog this one
  // as its parent.
  NameRegistration registration(app_, [this](const std::string& userFolder) {
    return PasswordInputDialog::AskForUserFolder(userFolder, this);
  });
  if (registration.Submit(name_->text().toStdString(), loginName_->text().toStdString())) {
    QDialog::accept();
  }
}

}  // namespace qor
