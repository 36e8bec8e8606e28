/*
 * Moves a group member in and out of the 64-byte layout by going through a temporary UserRecord,
 * so the byte offsets stay in that one class.
 */
#include "messaging/common/group_member.h"

#include "platform/paths.h"

namespace qor {

GroupMember::GroupMember(std::string_view record) {
  const UserRecord user(record);
  userNumber = user.userNumber;
  folderText = user.folderText;
  name = user.name;
}

GroupMember GroupMember::FromUser(const UserRecord& user) {
  GroupMember member;
  member.userNumber = user.userNumber;
  // Derived from the number; the folderText held by user is ignored.
  member.folderText = UserFolderText(user.userNumber);
  member.name = user.name;
  return member;
}

std::optional<std::string> GroupMember::Pack() const {
  UserRecord record;
  record.userNumber = userNumber;
  record.folderText = folderText;
  record.name = name;
  return record.Pack();
}

}  // namespace qor
