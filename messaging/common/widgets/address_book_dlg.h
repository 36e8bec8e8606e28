#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/list_record.h"
#include "framework/record_table_model.h"
#include "framework/user_list.h"
#include "messaging/common/address_book.h"

class QPushButton;

namespace qor {

class CListViewEx;

// Dialog 167: the user's mail groups. 選択 ends it with the chosen group's members; 追加,
// 更新 and 削除 edit the groups in place.
class CAddressBookDlg : public QDialog {
  Q_OBJECT

 public:
  enum Control : int {
    kDialogId = 167, kGroupList = 1000, kAdd = 113, kUpdate = 102, kDelete = 180,
  };
  static constexpr const char* kCaption = "ＭＯＲＵＫＡ　アドレス帳";

  // users: every registered user, for the group editor; caption: the program's title, of
  // the deletion question.
  CAddressBookDlg(AddressBook book, const UserList& users, std::string caption,
                  QWidget* parent);
  ~CAddressBookDlg() override;

  // 選択: the selected group's members become the result.
  void accept() override;
  // The user numbers of the chosen group's members, in file order.
  const std::vector<int32_t>& MemberNumbers() const { return book_.MemberNumbers(); }

 private:
  std::optional<int> SelectedGroup() const;
  void EnableGroupButtons(bool enabled);
  void OnAdd();
  void OnUpdate();
  void OnDelete();

  AddressBook book_;
  const UserList& users_;
  std::string caption_;
  std::unique_ptr<CRecordTableModel<ListRecord>> model_;
  CListViewEx* list_;
  QPushButton* choose_;
  QPushButton* update_;
  QPushButton* delete_;
};

}  // namespace qor
