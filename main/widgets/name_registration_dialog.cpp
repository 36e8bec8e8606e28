#include "main/widgets/name_registration_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "main/main_app.h"
#include "main/name_registration.h"
#include "main/widgets/dialog_parts.h"
#include "main/widgets/password_input_dialog.h"

namespace qor {

NameRegistrationDialog::NameRegistrationDialog(CMainApp& app, QWidget* parent)
    : QDialog(parent), app_(app) {
  setObjectName("151");
  setWindowTitle("自分で名前の登録");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("ﾈｯﾄﾜｰｸﾃﾞｨﾚｸﾄﾘ", this));
  auto* folder = new QLabel(QString::fromStdString(app.netDir), this);
  folder->setObjectName("1111");
  folder->setTextFormat(Qt::PlainText);
  layout->addWidget(folder);
  layout->addWidget(new QLabel("名前を入力してください", this));
  name_ = dialog_parts::LimitedEdit(this, "107", 20);
  layout->addWidget(name_);
  layout->addWidget(new QLabel("ＬＯＧＩＮ名を入力してください", this));
  loginName_ = dialog_parts::LimitedEdit(this, "1015", 20);
  layout->addWidget(loginName_);
  ok_ = dialog_parts::AddOkCancel(this, layout);
  ok_->setEnabled(false);
  connect(name_, &QLineEdit::textChanged, this, &NameRegistrationDialog::UpdateOk);
  connect(loginName_, &QLineEdit::textChanged, this, &NameRegistrationDialog::UpdateOk);
}

void NameRegistrationDialog::UpdateOk() {
  ok_->setEnabled(!name_->text().isEmpty() && !loginName_->text().isEmpty());
}

void NameRegistrationDialog::accept() {
  if (!ok_->isEnabled()) return;
  NameRegistration registration(app_, [this](const std::string& userFolder) {
    return PasswordInputDialog::AskForUserFolder(userFolder, this);
  });
  if (registration.Submit(name_->text().toStdString(), loginName_->text().toStdString())) {
    QDialog::accept();
  }
}

}  // namespace qor
