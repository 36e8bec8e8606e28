#pragma once

#include <QDialog>

#include "framework/user_record.h"

class QLineEdit;
class QPushButton;

// Registers this PC for one user: a new one, or an existing one with the same names.
namespace qor {

class CMainApp;

class NameRegistrationDialog : public QDialog {
  Q_OBJECT

 public:
  // Dialog 151 and its controls.
  enum Control : int { kDialogId = 151, kFolderText = 1111, kNameEdit = 107, kLoginNameEdit = 1015 };
  static constexpr size_t kNameBytes = UserRecord::kNameWidth - 1;
  static constexpr size_t kLoginNameBytes = 20;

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
