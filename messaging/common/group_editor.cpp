/*
 * Supplies the starting members of a group, decides when OK is enabled and passes the result to
 * the address book.
 */
#include "messaging/common/group_editor.h"

namespace qor {

std::vector<int32_t> GroupEditor::InitialMembers() {
  std::vector<int32_t> numbers;
  // A new group starts with nobody selected.
  if (mode_ != GroupEditMode::kUpdate) return numbers;
  book_.LoadGroupMembers(book_.MemberListPath(groupNumber_));
  for (const GroupMember& member : book_.Members()) numbers.push_back(member.userNumber);
  return numbers;
}

void GroupEditor::OnNameChanged(const std::string& name, int selectedUsers) {
  if (name.empty()) {
    // Only an empty name disables OK; a name without selected users leaves the state as it was.
    okEnabled_ = false;
  } else if (selectedUsers > 0) {
    okEnabled_ = true;
  }
}

void GroupEditor::OnSelectionChanged(const std::string& name, int selectedUsers) {
  // This can only enable OK, so clearing the selection does not disable it.
  if (selectedUsers > 0 && !name.empty()) okEnabled_ = true;
}

bool GroupEditor::Commit(const std::string& name, const std::vector<UserRecord>& selectedUsers) {
  std::vector<GroupMember> members;
  for (const UserRecord& user : selectedUsers) members.push_back(GroupMember::FromUser(user));
  // An update ignores name, since only the member file is rewritten.
  return mode_ == GroupEditMode::kUpdate ? book_.WriteGroupMembers(groupNumber_, members)
                                         : book_.CreateGroup(name, members);
}

}  // namespace qor
