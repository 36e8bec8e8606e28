#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/attachment_record.h"
#include "framework/list_record.h"
#include "framework/user_record.h"
#include "messaging/common/delivery_report.h"
#include "messaging/common/window_poster.h"
#include "platform/window_messages.h"

// Sending a mail: file writes into the recipients' folders and the sender's own, then one
// window message to the sender's main program. No widgets here: the composer and the
// received-mail viewer call it and show the report.
namespace qor {

struct MailSender {
  UserRecord user;
  std::string folder;           // the sender's user folder (NetDir/NNN, a final "/" allowed)
  WindowHandle mainWindow = 0;  // MainWindow of the command line

  // The user folder without a final separator, and the network folder that holds it.
  std::string OwnFolder() const;
  std::string NetworkFolder() const;
};

// What a sender without a user folder inside a network folder is told: every path would
// then name a file in the current folder.
inline constexpr const char* kNoUserFolderText = "ユーザーフォルダが指定されていません。";

struct MailDraft {
  std::vector<UserRecord> recipients;  // in the recipient list's order
  std::string subject;
  std::string body;  // CR LF lines; empty writes no body files
  uint8_t type = 2;  // 2 plain, 3 confidential
  std::vector<AttachmentRecord> attachments;
};

// One item delivered to every recipient in the same steps, a mail or a telephone memo.
struct ItemDelivery {
  ListRecord record;         // with the sender as peer: kind, type, title and the item's fields
  std::string storedBody;    // the body's bytes on disk; empty writes no body files
  std::vector<AttachmentRecord> attachments;
  // One written time for every record of the send; without it each record gets the moment
  // of its append.
  std::optional<ListTime> writtenTime;
  std::string itemWord = "メール";  // names the item in the failure text
};

// For each recipient in order: numbers A and B (skipping numbers whose files are still
// kept), the bodies, the attachment lists and copies, the received record, the marker and
// the sent record; then WM_RELOAD_SENT to MainWindow. A recipient's missing folder is made
// again; one whose folder is a link or no folder gets nothing. An attachment that cannot be
// read is sent to nobody, one that cannot be copied for a recipient is left out of theirs:
// the item goes without them and the report names them. After any other step that failed
// the recipient's other steps stop and the files already made for them are removed; the
// sent record is written only after the received.
// Refused before any write only when the sender has no user folder (kNoUserFolderText).
DeliveryReport DeliverItem(const ItemDelivery& item, const std::vector<UserRecord>& recipients,
                           const MailSender& sender, const WindowPoster& post);

// DeliverItem of a mail. Refused before any write also when the subject or body has no
// CP932 form.
DeliveryReport DeliverMail(const MailDraft& draft, const MailSender& sender,
                           const WindowPoster& post);

}  // namespace qor
