#include "messaging/message/common/message_sender.h"

#include <ctime>

#include "framework/network_file.h"
#include "messaging/common/mail_delivery.h"
#include "messaging/message/common/message_file.h"
#include "platform/clock.h"
#include "platform/paths.h"

namespace qor {
namespace {

MessageOutcome WriteOne(const std::string& folder, const std::string& bytes) {
  if (!FileExists(NetworkFilePath(folder, NetworkFile::kLoginMarker))) return MessageOutcome::kNotLoggedIn;
  const std::string path = MessageFile::PathIn(folder);
  if (FileExists(path)) return MessageOutcome::kMessageWaiting;
  switch (MessageFile::Create(path, bytes)) {
    case MessageFile::CreateResult::kCreated:
      return MessageOutcome::kWritten;
    case MessageFile::CreateResult::kWaiting:
      return MessageOutcome::kMessageWaiting;
    case MessageFile::CreateResult::kFailed:
      break;
  }
  return MessageOutcome::kNotWritten;
}

}  // namespace

UserList MessageSender::RegisteredUsers() const {
  UserList users;
  if (!NetDir().empty()) {
    users.LoadUserList(NetworkFilePath(NetDir(), NetworkFile::kUserDirectory), false);
  }
  return users;
}

MessageSendReport MessageSender::WriteMessageFiles(const std::vector<int>& rows,
                                                   const std::string& message) {
  // Without a network folder every recipient folder would lie in the current folder.
  if (NetDir().empty()) return MessageSendReport::Refused(kNoUserFolderText);
  const std::tm now = Clock::LocalNow();
  const std::optional<std::string> bytes =
      MessageFile::Encode(MessageFile::FormatText(now.tm_hour, now.tm_min, Own().name, message));
  if (!bytes) return MessageSendReport::Refused("メッセージに送信できない文字があります。");

  MessageSendReport report;
  for (const UserRecord& recipient : Recipients().UsersAt(rows)) {
    MessageDelivery delivery;
    delivery.recipient = recipient;
    const std::string folder = UserFolderPath(NetDir(), recipient.folderText);
    delivery.path = MessageFile::PathIn(folder);
    const auto written = written_.find(recipient.userNumber);
    if (written != written_.end() && written->second == message) {
      delivery.outcome = MessageOutcome::kDelivered;
    } else {
      delivery.outcome = folder.empty() ? MessageOutcome::kNotLoggedIn : WriteOne(folder, *bytes);
      if (delivery.outcome == MessageOutcome::kWritten) written_[recipient.userNumber] = message;
    }
    report.Deliveries().push_back(delivery);
  }
  if (report.Deliveries().size() == 1 &&
      report.Deliveries().front().outcome == MessageOutcome::kNotLoggedIn) {
    // That user is no longer offered.
    LoadRecipientList();
    report.recipientsReloaded = true;
  }
  return report;
}

}  // namespace qor
