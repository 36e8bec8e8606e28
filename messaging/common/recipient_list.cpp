/*
 * Tracks which users of a list are selected, with selected_[i] belonging to item i. Only a pointer
 * to the UserList is kept, so it must outlive its use here, and FillUserListBox must run again
 * when its size changes.
 */
#include "messaging/common/recipient_list.h"

#include <algorithm>

namespace qor {

void RecipientList::FillUserListBox(const UserList& users) {
  users_ = &users;
  selected_.assign(static_cast<size_t>(users.GetSize()), false);
}

// Searches after start, then wraps round to start itself: with 5 items and start 2 the order is 3,
// 4, 0, 1, 2. Start -1 is one pass from the top.
int RecipientList::FindUserItem(int start, int number) const {
  for (int item = std::max(start + 1, 0); item < GetCount(); ++item) {
    if (ItemUser(item).userNumber == number) return item;
  }
  for (int item = 0; item <= start && item < GetCount(); ++item) {
    if (ItemUser(item).userNumber == number) return item;
  }
  return -1;
}

void RecipientList::SelectUsersByNumber(const std::vector<int32_t>& numbers) {
  selected_.assign(selected_.size(), false);
  for (int32_t number : numbers) {
    // Numbers without an item are skipped.
    if (const int item = FindUserItem(-1, number); item >= 0) SetSelected(item, true);
  }
}

void RecipientList::SetSelected(int item, bool selected) {
  selected_.at(static_cast<size_t>(item)) = selected;
}

void RecipientList::SelectAll() { selected_.assign(selected_.size(), true); }

int RecipientList::SelectedCount() const {
  return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

std::vector<UserRecord> RecipientList::SelectedUsers() const {
  std::vector<UserRecord> users;
  for (int item = 0; item < GetCount(); ++item) {
    if (IsSelected(item)) users.push_back(ItemUser(item));
  }
  return users;
}

}  // namespace qor
