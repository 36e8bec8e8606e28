#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/user_list.h"
#include "framework/user_record.h"

namespace qor {

// What a recipient list box holds: one item per registered user, in the user directory's
// order, and which items are selected. The composer's recipients and the group editor's
// members are chosen here; the list box only shows it.
class RecipientList {
 public:
  // One item per user, nothing selected (FillUserListBox). users must outlive the list.
  void FillUserListBox(const UserList& users);

  int GetCount() const { return static_cast<int>(selected_.size()); }
  const UserRecord& ItemUser(int item) const { return users_->GetAt(item); }
  const std::string& ItemText(int item) const { return ItemUser(item).name; }

  // The item of the user with that number after start to the end, then (when start is 0
  // or more) from the first item up to and including start; -1 when none.
  int FindUserItem(int start, int number) const;

  // Clears the selection, then selects the item of each number; numbers of users no longer
  // registered find nothing.
  void SelectUsersByNumber(const std::vector<int32_t>& numbers);

  void SetSelected(int item, bool selected);
  bool IsSelected(int item) const { return selected_.at(static_cast<size_t>(item)); }
  void SelectAll();
  int SelectedCount() const;
  // The selected users in list order.
  std::vector<UserRecord> SelectedUsers() const;

 private:
  const UserList* users_ = nullptr;
  std::vector<bool> selected_;
};

}  // namespace qor
