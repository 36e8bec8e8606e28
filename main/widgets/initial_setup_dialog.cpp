/*
 * Takes the network folder and then one of two choices: registering a name or sharing the PC. Each
 * change of the folder text is put to InitialSetup, whose answer enables or disables both choice
 * buttons. A choice closes the dialog with Accepted only when its step succeeds; otherwise the
 * dialog stays open.
 */
#include "main/widgets/initial_setup_dialog.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"
#include "main/initial_setup.h"
#include "main/main_app.h"
#include "main/widgets/name_registration_dialog.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {

InitialSetupDialog::InitialSetupDialog(CMainApp& app, QWidget* parent)
    : QDialog(parent), app_(app) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle("ＭＯＲＵＫＡ　初期設定");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PlainLabel("ﾈｯﾄﾜｰｸﾃﾞｨﾚｸﾄﾘ", this));
  folder_ = LimitedEdit(this, kFolderEdit, kFolderBytes);
  layout->addWidget(folder_);
  auto* choices = new QHBoxLayout;
  register_ = DialogButton(this, kRegisterButton, "名前登録");
  share_ = DialogButton(this, kShareButton, "共　用");
  choices->addWidget(register_);
  choices->addWidget(share_);
  layout->addLayout(choices);
  AddDialogButtons(this, layout);
  connect(folder_, &QLineEdit::textChanged, this, &InitialSetupDialog::FolderChanged);
  connect(register_, &QPushButton::clicked, this, &InitialSetupDialog::Register);
  connect(share_, &QPushButton::clicked, this, &InitialSetupDialog::Share);
  // Sets the buttons for an empty folder first: if the default is empty too, setText changes
  // nothing and textChanged is not emitted.
  FolderChanged(QString());
  folder_->setText(QString::fromStdString(InitialSetup::DefaultNetDir()));
}

void InitialSetupDialog::FolderChanged(const QString& text) {
  const bool usable = InitialSetup(app_).SetNetDirText(text.toStdString());
  register_->setEnabled(usable);
  share_->setEnabled(usable);
}

void InitialSetupDialog::Register() {
  // One object spans the name dialog, so anything PrepareRegistration keeps in it is still there
  // for FinishRegistration.
  InitialSetup setup(app_);
  if (!setup.PrepareRegistration()) return;
  NameRegistrationDialog registration(app_, this);
  if (ExecModalDialog(registration) != QDialog::Accepted) return;
  // done() closes the dialog directly, since accept() does nothing here.
  if (setup.FinishRegistration()) done(Accepted);
}

void InitialSetupDialog::Share() {
  if (InitialSetup(app_).ChooseShared()) done(Accepted);
}

}  // namespace qor
