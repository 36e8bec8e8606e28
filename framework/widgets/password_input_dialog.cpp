/*
 * Asks for a password and closes with Accepted only when the check given to the constructor
 * returns true. The two static forms differ only in that check, and each runs the dialog modally
 * and turns its result into a bool.
 */
#include "framework/widgets/password_input_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"
#include "framework/password_holder.h"
#include "platform/message_box.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {
namespace {
constexpr const char* kCaption = "ＭＯＲＵＫＡ　パスワード入力";
}

PasswordInputDialog::PasswordInputDialog(Check check, QWidget* parent)
    : QDialog(parent), check_(std::move(check)) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle(kCaption);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PlainLabel("ﾊﾟｽﾜｰﾄﾞを入力してください", this));
  password_ = LimitedEdit(this, kPasswordEdit, kPasswordBytes, true);
  layout->addWidget(password_);
  AddDialogButtons(this, layout);
}

void PasswordInputDialog::accept() {
  // An empty check refuses every text. On refusal the base accept is not called, so the dialog
  // stays open for another try or a cancel.
  if (check_ && check_(password_->text().toStdString())) {
    QDialog::accept();
    return;
  }
  ShowMessage(kCaption, "パスワードが違います", MessageButtons::kOk, MessageIcon::kWarning);
}

bool PasswordInputDialog::AskAgainst(const PasswordHolder& holder, QWidget* parent) {
  // Capturing the holder by reference is enough, because the dialog lives no longer than this
  // call.
  PasswordInputDialog dialog([&](const std::string& typed) { return holder.MatchesPassword(typed); },
                             parent);
  return ExecModalDialog(dialog) == QDialog::Accepted;
}

bool PasswordInputDialog::AskForUserFolder(const std::string& userFolder, QWidget* parent) {
  PasswordInputDialog dialog(
      [userFolder](const std::string& typed) { return VerifyPassword(userFolder, typed); }, parent);
  return ExecModalDialog(dialog) == QDialog::Accepted;
}

}  // namespace qor
