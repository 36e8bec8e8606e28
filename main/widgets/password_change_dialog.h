/*
 * Declares the dialog that changes the user's password through a PasswordChange member.
 */
#pragma once

#include <QDialog>

#include "main/password_change.h"

class QLineEdit;

namespace qor {

class PasswordChangeDialog : public QDialog {
  Q_OBJECT

 public:
  // Dialog 132 and its controls.
  enum Control : int { kDialogId = 132, kCurrentEdit = 1000, kNewEdit = 1001, kAgainEdit = 1002 };
  static constexpr size_t kPasswordBytes = 8;

  explicit PasswordChangeDialog(CMainApp& app, QWidget* parent = nullptr);
  void accept() override;

 private:
  // Built from the app with the dialog, so repeated tries at OK go to the same object.
  PasswordChange change_;
  QLineEdit* current_;
  QLineEdit* fresh_;
  QLineEdit* again_;
};

}  // namespace qor
