#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Registers this PC for one user: a new one, or an existing one with the same names.
namespace qor {

class CMainApp;

class NameRegistrationDialog : public QDialog {
  Q_OBJECT

 public:
  explicit NameRegistrationDialog(CMainApp& app, QWidget* parent = nullptr);
  void accept() override;

 private:
  void UpdateOk();

  CMainApp& app_;
  QLineEdit* name_;
  QLineEdit* loginName_;
  QPushButton* ok_;
};

}  // namespace qor
