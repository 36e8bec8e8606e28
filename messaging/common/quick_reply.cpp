#include "messaging/common/quick_reply.h"

#include "framework/network_file.h"
#include "messaging/common/item_store.h"
#include "platform/paths.h"

namespace qor {

std::string QuoteLines(const std::string& text) {
  std::string quoted = ">";
  quoted.reserve(text.size() + text.size() / 16 + 1);
  // "a\r\nb" becomes ">a\r\n>b". Working bytewise is sound in UTF-8, where no multibyte character
  // contains the "\n" byte.
  for (char c : text) {
    quoted += c;
    if (c == '\n') quoted += '>';
  }
  return quoted;
}

std::string QuickReplyBody(const std::string& receivedBody, QuickAnswer answer) {
  return QuoteLines(receivedBody) +
         (answer == QuickAnswer::kOk ? "\r\nＯＫです。" : "\r\nＮＧです。");
}

std::string QuickReplySubject(const std::string& receivedTitle, QuickAnswer answer) {
  return PrefixedTitle(answer == QuickAnswer::kOk ? "OK:" : "NG:", receivedTitle);
}

std::optional<UserRecord> QuickReplyRecipient(const std::string& netDir, int16_t userNumber) {
  if (userNumber == 0) return std::nullopt;
  UserRecord user;
  if (!user.LoadUserRecord(NetworkFilePath(netDir, NetworkFile::kUserDirectory), userNumber)) return std::nullopt;
  if (user.userNumber != userNumber) return std::nullopt;
  return user;
}

DeliveryReport SendQuickReply(const ListRecord& received, const std::string& receivedBody,
                              QuickAnswer answer, const MailSender& sender,
                              const WindowPoster& post) {
  // Without a network folder the user directory would be looked up in the current folder.
  if (sender.NetworkFolder().empty()) return DeliveryReport::Refused(kNoUserFolderText);
  // The peer is looked up again because delivery needs the folder text of a full user record,
  // while the list record supplies only the peer's number and name.
  std::optional<UserRecord> recipient =
      QuickReplyRecipient(sender.NetworkFolder(), received.peerNumber);
  if (!recipient) {
    return DeliveryReport::Refused("返信先のユーザーが登録されていません：" + received.peerName);
  }
  MailDraft draft;
  draft.recipients.push_back(*recipient);
  draft.subject = QuickReplySubject(received.title, answer);
  draft.body = QuickReplyBody(receivedBody, answer);
  // A confidential mail is therefore answered by a confidential one.
  draft.type = received.type;
  return DeliverMail(draft, sender, post);
}

}  // namespace qor
