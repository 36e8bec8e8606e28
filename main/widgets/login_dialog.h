#pragma once

#include <QDialog>

class QLineEdit;

// The login of a shared PC: login name and password of a registered user.
namespace qor {

class CMainApp;

class LoginDialog : public QDialog {
  Q_OBJECT

 public:
  // Dialog 148 and its controls.
  enum Control : int { kDialogId = 148, kLoginNameEdit = 1015, kPasswordEdit = 1016 };
  static constexpr size_t kLoginNameBytes = 20;
  static constexpr size_t kPasswordBytes = 8;

  explicit LoginDialog(CMainApp& app, QWidget* parent = nullptr);
  void accept() override;

 private:
  CMainApp& app_;
  QLineEdit* loginName_;
  QLineEdit* password_;
};

}  // namespace qor
