#include "messaging/common/mail_delivery.h"

#include "framework/retry_file.h"
#include "framework/shifted_text.h"
#include "messaging/common/attachment_store.h"
#include "messaging/common/item_store.h"
#include "messaging/common/serial_number_file.h"
#include "framework/shared_file_copy.h"
#include "platform/cp932_codec.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "platform/window_messages.h"

namespace qor {
namespace {

constexpr unsigned kCreateFlags = kModeCreate | kModeWrite | kShareExclusive;

// A body cut short by a failed write would read as a shorter mail: it is removed.
bool WriteNewFile(const std::string& path, const std::string& bytes) {
  SharedFile file;
  if (!OpenWithRetry(file, path, kCreateFlags)) return false;
  if (file.Write(bytes)) return true;
  file.Close();
  DeleteSharedFile(path);
  return false;
}

// The steps for one recipient; numbers A and B come from one counter object.
class RecipientDelivery {
 public:
  RecipientDelivery(const MailSender& sender, const ListRecord& mail, const std::string& body,
                    const std::vector<AttachmentRecord>& attachments)
      : sender_(sender), mail_(mail), body_(body), attachments_(attachments) {}

  RecipientReport Deliver(const UserRecord& recipient) {
    RecipientReport report;
    report.recipient = recipient;
    const std::string folder = UserFolderPath(sender_.NetworkFolder(), recipient.folderText);
    if (folder.empty()) {
      report.unwritten.push_back(JoinPath(sender_.NetworkFolder(), recipient.folderText));
      return report;
    }
    // A counter that yields 0 names nothing: the recipient gets nothing rather than
    // files numbered 0.
    report.numberA = Take(ItemFilePath(sender_.folder, ItemFile::kSentCounter), &report);
    if (report.numberA == 0) return report;
    report.numberB = Take(ItemFilePath(folder, ItemFile::kReceivedCounter), &report);
    if (report.numberB == 0) return report;
    report.started = true;

    ListRecord record = mail_;
    record.numberA = report.numberA;
    record.numberB = report.numberB;
    Check(AppendListRecord(record, ItemFilePath(folder, ItemFile::kReceivedList)),
          ItemFilePath(folder, ItemFile::kReceivedList), &report);
    if (!body_.empty()) {
      const std::string received = ItemFilePath(folder, ItemFile::kReceivedBody, record.numberB);
      const std::string sent = ItemFilePath(sender_.folder, ItemFile::kSentBody, record.numberA);
      Check(WriteNewFile(received, body_), received, &report);
      Check(WriteNewFile(sent, body_), sent, &report);
    }
    if (!attachments_.empty()) WriteAttachments(folder, record, &report);
    const std::string marker = ItemFilePath(folder, ItemFile::kMailMarker);
    Check(WriteNewFile(marker, std::string()), marker, &report);

    record.peerNumber = recipient.userNumber;
    record.peerName = recipient.name;
    const std::string sentList = ItemFilePath(sender_.folder, ItemFile::kSentList);
    Check(AppendListRecord(record, sentList), sentList, &report);
    return report;
  }

 private:
  static void Check(bool ok, const std::string& path, RecipientReport* report) {
    if (!ok) report->unwritten.push_back(path);
  }

  int16_t Take(const std::string& counterPath, RecipientReport* report) {
    const int16_t number = counter_.NextCounterValue(counterPath);
    Check(number != 0, counterPath, report);
    return number;
  }

  void WriteAttachments(const std::string& folder, const ListRecord& record,
                        RecipientReport* report) {
    const std::string list = ItemFilePath(folder, ItemFile::kReceivedAttachments, record.numberB);
    const AttachmentWriteResult written = WriteAttachmentList(attachments_, list);
    if (!written.listCreated) {
      report->unwritten.push_back(list);
      return;
    }
    for (const std::string& source : written.failedSources) report->unwritten.push_back(source);
    const std::string copy = ItemFilePath(sender_.folder, ItemFile::kSentAttachments, record.numberA);
    Check(CopySharedFile(list, copy), copy, report);
  }

  const MailSender& sender_;
  const ListRecord& mail_;
  const std::string& body_;
  const std::vector<AttachmentRecord>& attachments_;
  SerialNumberFile counter_;
};

// The text of a mail as stored: CP932, every byte shifted.
std::string StoredBodyBytes(const std::string& body, bool* ok) {
  std::optional<std::string> encoded = Cp932Codec::Encode(body);
  *ok = encoded.has_value();
  return encoded ? ShiftedText::Shifted(*encoded) : std::string();
}

}  // namespace

std::string MailSender::OwnFolder() const {
  // UserFolder comes on a command line with its final separator.
  std::string own = folder;
  while (own.size() > 1 && own.back() == kPathSeparator) own.pop_back();
  return own;
}

std::string MailSender::NetworkFolder() const { return FolderOf(OwnFolder()); }

DeliveryReport DeliverMail(const MailDraft& draft, const MailSender& sender,
                           const WindowPoster& post) {
  if (sender.NetworkFolder().empty()) return DeliveryReport::Refused(kNoUserFolderText);
  bool encoded = false;
  const std::string body = StoredBodyBytes(draft.body, &encoded);
  if (!encoded || !Cp932Codec::Encode(draft.subject)) {
    return DeliveryReport::Refused("表題または本文に送信できない文字があります。");
  }
  const ListRecord mail = MailRecord(draft.type, sender.user, 0, 0, draft.subject);
  MailSender from = sender;
  from.folder = sender.OwnFolder();
  DeliveryReport report;
  RecipientDelivery delivery(from, mail, body, draft.attachments);
  for (const UserRecord& recipient : draft.recipients) {
    report.Recipients().push_back(delivery.Deliver(recipient));
  }
  if (post) post(sender.mainWindow, WM_RELOAD_SENT, 0, 0);
  return report;
}

}  // namespace qor
