#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/user_record.h"
#include "messaging/common/address_book.h"

namespace qor {

// The two ways the group editor opens (the command ids of 追加 and 更新).
enum class GroupEditMode { kAdd = 113, kUpdate = 102 };

// What the group editor (a name and members chosen from every registered user) does
// without its controls.
class GroupEditor {
 public:
  // In update mode groupNumber names the group whose members are changed; its name is shown
  // and cannot be changed.
  GroupEditor(AddressBook& book, GroupEditMode mode, int16_t groupNumber = 0)
      : book_(book), mode_(mode), groupNumber_(groupNumber) {}

  GroupEditMode Mode() const { return mode_; }
  bool NameReadOnly() const { return mode_ == GroupEditMode::kUpdate; }

  // The user numbers to select when the editor opens: the group's members in update mode.
  std::vector<int32_t> InitialMembers();

  // OK is disabled at the start and by an empty name, and enabled once the name is not empty
  // and a user is selected; emptying the selection does not disable it again.
  void OnNameChanged(const std::string& name, int selectedUsers);
  void OnSelectionChanged(const std::string& name, int selectedUsers);
  bool OkEnabled() const { return okEnabled_; }

  // OK: the selected users, in list order, become the group's members (update) or a new
  // group of that name (add). False, after a message, when that was not written.
  bool Commit(const std::string& name, const std::vector<UserRecord>& selectedUsers);

 private:
  AddressBook& book_;
  GroupEditMode mode_;
  int16_t groupNumber_;
  bool okEnabled_ = false;
};

}  // namespace qor
