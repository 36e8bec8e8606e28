#pragma once

#include <QDialog>

#include "main/password_change.h"

class QLineEdit;

namespace qor {

class PasswordChangeDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PasswordChangeDialog(CMainApp& app, QWidget* parent = nullptr);
  void accept() override;

 private:
  PasswordChange change_;
  QLineEdit* current_;
  QLineEdit* fresh_;
  QLineEdit* again_;
};

}  // namespace qor
