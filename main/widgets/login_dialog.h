#pragma once

#include <QDialog>

class QLineEdit;

// The login of a shared PC: login name and password of a registered user.
namespace qor {

class CMainApp;

class LoginDialog : public QDialog {
  Q_OBJECT

 public:
  explicit LoginDialog(CMainApp& app, QWidget* parent = nullptr);
  void accept() override;

 private:
  CMainApp& app_;
  QLineEdit* loginName_;
  QLineEdit* password_;
};

}  // namespace qor
