#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "framework/user_list.h"
#include "messaging/common/address_book.h"
#include "messaging/common/group_editor.h"
#include "messaging/common/recipient_list.h"

class QLineEdit;
class QPushButton;

namespace qor {

class CRecipientListBox;

// Dialog 168: a group's name and its members, chosen from every registered user; a new
// group (追加) or new members for a group (更新, its name shown read-only).
class CGroupEditDlg : public QDialog {
  Q_OBJECT

 public:
  enum Control : int { kDialogId = 168, kName = 1000, kUsers = 1119 };
  static constexpr const char* kCaption = "ＭＯＲＵＫＡ　アドレス帳";

  // users: every registered user (the composer's list). In update mode name and groupNumber
  // name the group.
  CGroupEditDlg(AddressBook& book, const UserList& users, GroupEditMode mode,
                int16_t groupNumber, const std::string& name, QWidget* parent);

  // OK: the group written; a failure (told) keeps the dialog open.
  void accept() override;

 private:
  void UpdateOk(bool nameChanged);

  GroupEditor editor_;
  RecipientList recipients_;
  QLineEdit* name_;
  CRecipientListBox* list_;
  QPushButton* ok_;
};

}  // namespace qor
