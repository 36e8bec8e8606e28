#pragma once

#include <QDialog>

#include <string>

#include "framework/user_list.h"

class QListWidget;

// Chooses the registered user whose number this PC keeps for its automatic login.
namespace qor {

class UserSelectDialog : public QDialog {
  Q_OBJECT

 public:
  explicit UserSelectDialog(const std::string& netDir, QWidget* parent = nullptr);
  // Without a selected row the press is ignored.
  void accept() override;

  int userNumber() const { return userNumber_; }
  const std::string& userName() const { return userName_; }

 private:
  UserList users_;
  QListWidget* list_;
  int userNumber_ = 0;
  std::string userName_;
};

}  // namespace qor
