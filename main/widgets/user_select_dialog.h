#pragma once

#include <QDialog>

#include <memory>
#include <string>

#include "framework/record_table_model.h"
#include "framework/user_list.h"

// Chooses the registered user whose number this PC keeps for its automatic login.
namespace qor {

class CListViewEx;

class UserSelectDialog : public QDialog {
  Q_OBJECT

 public:
  // Dialog 145 and its list of users.
  enum Control : int { kDialogId = 145, kUserList = 1055 };

  explicit UserSelectDialog(const std::string& netDir, QWidget* parent = nullptr);
  ~UserSelectDialog() override;
  // Without a selected row the press is ignored.
  void accept() override;

  int userNumber() const { return userNumber_; }
  const std::string& userName() const { return userName_; }

 private:
  UserList users_;
  std::unique_ptr<CRecordTableModel<UserRecord>> model_;
  CListViewEx* list_;
  int userNumber_ = 0;
  std::string userName_;
};

}  // namespace qor
