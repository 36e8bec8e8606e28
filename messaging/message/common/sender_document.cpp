/*
 * Derives the state shared by the senders from the command line and leaves the candidates empty
 * until a derived class loads them.
 */
#include "messaging/message/common/sender_document.h"

#include "platform/paths.h"
#include "platform/profile_string.h"

namespace qor {

SenderDocument::SenderDocument(const ConnectArgs& args, const UserRecord& own)
    : userDirectory_(OwnUserDirectoryPath(args)),
      netDir_(FolderOf(userDirectory_)),
      ownFolder_(FolderOf(args.userFolder)),
      own_(own),
      recipientNumber_(args.recipientNumber),
      confirmFlag_(ReadProfileInt("Environment", "MailSend", 0, args.UserSettingsPath())) {}

std::vector<int> SenderDocument::InitialSelection() const {
  // 0 stands for no preselected user and is not looked up.
  if (recipientNumber_ == 0) return {};
  return candidates_.SelectItemsByData({recipientNumber_});
}

bool SenderDocument::CanSend(size_t selectedCount, const std::string& text) {
  return selectedCount > 0 && !text.empty();
}

}  // namespace qor
