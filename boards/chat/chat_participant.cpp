/*
 * Maps a participant to and from the UserRecord layout, where the handle travels as name and the
 * number's digits as folderText.
 */
#include "boards/chat/chat_participant.h"

#include "framework/user_record.h"

namespace qor {

ChatParticipant ChatParticipant::FromRecord(std::string_view record) {
  const UserRecord user(record);
  return {user.name, user.folderText, user.userNumber};
}

std::optional<std::string> ChatParticipant::Pack() const {
  UserRecord user;
  user.name = handle;
  user.folderText = numberText;
  user.userNumber = number;
  return user.Pack();
}

}  // namespace qor
