#include "messaging/common/mail_delivery.h"

#include <memory>

#include "framework/listed_numbers.h"
#include "framework/shifted_text.h"
#include "messaging/common/attachment_store.h"
#include "messaging/common/item_store.h"
#include "framework/serial_number_file.h"
#include "framework/shared_file_copy.h"
#include "platform/cp932_codec.h"
#include "platform/held_folder.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"
#include "platform/window_messages.h"

namespace qor {
namespace {

// A folder is held for one delivery, whose looks at free numbers mostly find nothing.
constexpr HeldFolder::Recheck kForTheDelivery = HeldFolder::Recheck::kNever;

// The marker is empty: a file that is there already does its job as it is (a link or a
// folder under its name does not).
bool PutMarker(HeldFolder& folder, ItemFile marker) {
  int error = kErrorNone;
  const std::string name = ItemFileName(marker);
  return CreateFileWithBytes(JoinPath(folder.Path(), name), std::string(), &error) ||
         (error == kErrorFileExists && folder.Stamp(name).exists);
}

// A number names an item of one side of a folder while its record is listed there or a
// body or an attachment list of it is there. The folder is held for the looks at the files,
// and the list is read once: kept for a whole delivery it lacks only records of numbers
// that the counter has passed since.
SerialNumberFile::NumberInUse ItemNumberInUse(std::shared_ptr<HeldFolder> held, ItemSide side) {
  const ItemSideFiles& files = FilesOfSide(side);
  const std::string& folder = held->Path();
  auto listed = std::make_shared<ListedNumbers>(
      ItemFilePath(folder, files.list),
      ListedNumbers::Field{ListRecord::kSize, kMostNumberedRecords,
                           files.key == RecordKey::kNumberA ? ListRecord::kNumberAOffset
                                                            : ListRecord::kNumberBOffset,
                           false});
  return [files, listed, held](int16_t number) {
    return listed->Contains(number) || held->HasEntry(ItemFileName(files.body, number)) ||
           held->HasEntry(ItemFileName(files.attachments, number));
  };
}

// A registered user's folder that is gone is made again, empty, as registration made it; a
// link or anything else of that name stays refused.
bool HasUserFolder(const std::string& folder) {
  if (IsFolderEntry(folder)) return true;
  if (EntryExists(folder)) return false;
  // Another sender may make it at the same moment.
  return CreateSharedFolder(folder) || IsFolderEntry(folder);
}

// The steps for one recipient; numbers A and B come from one counter object. Everything a
// reader of the received list opens is written before the received record, and nothing of
// the recipient's after a step that failed; what was made for an item that was not listed
// is taken away again.
class RecipientDelivery {
 public:
  RecipientDelivery(const MailSender& sender, const ItemDelivery& item,
                    const std::vector<AttachmentRecord>& attachments)
      : sender_(sender),
        item_(item),
        body_(item.storedBody),
        attachments_(attachments),
        sentInUse_(ItemNumberInUse(std::make_shared<HeldFolder>(sender_.folder, kForTheDelivery), ItemSide::kSent)) {}

  RecipientReport Deliver(const UserRecord& recipient) {
    RecipientReport report;
    report.recipient = recipient;
    report_ = &report;
    made_.clear();
    const std::string folder = UserFolderPath(sender_.NetworkFolder(), recipient.folderText);
    if (folder.empty() || !HasUserFolder(folder)) {
      // A folder text that names no user folder would put the items beside the sender's.
      report.stop = folder.empty() ? RecipientReport::Stop::kStepFailed
                                   : RecipientReport::Stop::kNoUserFolder;
      report.unwritten.push_back(folder.empty()
                                     ? JoinPath(sender_.NetworkFolder(), recipient.folderText)
                                     : folder);
      return report;
    }
    // A counter that yields 0 names nothing: the recipient gets nothing rather than
    // files numbered 0.
    report.numberA = Take(ItemFilePath(sender_.folder, ItemFile::kSentCounter), sentInUse_);
    if (report.numberA == 0) return report;
    auto held = std::make_shared<HeldFolder>(folder, kForTheDelivery);
    report.numberB = Take(ItemFilePath(folder, ItemFile::kReceivedCounter),
                          ItemNumberInUse(held, ItemSide::kReceived));
    if (report.numberB == 0) return report;

    ListRecord record = item_.record;
    record.numberA = report.numberA;
    record.numberB = report.numberB;
    const bool filesWritten =
        (body_.empty() ||
         (Make(ItemFilePath(folder, ItemFile::kReceivedBody, record.numberB), body_) &&
          Make(ItemFilePath(sender_.folder, ItemFile::kSentBody, record.numberA), body_))) &&
        (attachments_.empty() || WriteAttachments(folder, record));
    const std::string receivedList = ItemFilePath(folder, ItemFile::kReceivedList);
    if (!filesWritten || !Check(Append(record, receivedList), receivedList)) {
      report.stop = RecipientReport::Stop::kStepFailed;
      for (const std::string& path : made_) DeleteSharedFile(path);
      return report;
    }
    report.delivered = true;
    // The marker only hastens the recipient's next look at the list; the sent record
    // depends on the received one alone.
    const std::string marker = ItemFilePath(folder, ItemFile::kMailMarker);
    Check(PutMarker(*held, ItemFile::kMailMarker), marker);
    record.peerNumber = recipient.userNumber;
    record.peerName = recipient.name;
    const std::string sentList = ItemFilePath(sender_.folder, ItemFile::kSentList);
    Check(Append(record, sentList), sentList);
    return report;
  }

 private:
  bool Check(bool ok, const std::string& path) {
    if (!ok) report_->unwritten.push_back(path);
    return ok;
  }

  bool Append(const ListRecord& record, const std::string& list) const {
    return item_.writtenTime ? AppendListRecord(record, list, *item_.writtenTime)
                             : AppendListRecord(record, list);
  }

  // A numbered file of this item, created new. Nobody knows its name before its record is
  // listed, so it needs no share mode and is made in the fewest calls; a failed write leaves
  // no file.
  bool Make(const std::string& path, const std::string& bytes) {
    if (!Check(CreateFileWithBytes(path, bytes), path)) return false;
    made_.push_back(path);
    return true;
  }

  int16_t Take(const std::string& counterPath, const SerialNumberFile::NumberInUse& inUse) {
    const int16_t number = counter_.NextFreeCounterValue(counterPath, inUse);
    if (number == 0) {
      report_->stop = counter_.NumbersUsedUp() ? RecipientReport::Stop::kNumbersUsedUp
                                               : RecipientReport::Stop::kStepFailed;
      report_->unwritten.push_back(counterPath);
    }
    return number;
  }

  bool WriteAttachments(const std::string& folder, const ListRecord& record) {
    const std::string list = ItemFilePath(folder, ItemFile::kReceivedAttachments, record.numberB);
    const AttachmentWriteResult written = WriteAttachmentList(attachments_, list);
    if (written.listCreated) made_.push_back(list);
    made_.insert(made_.end(), written.storedCopies.begin(), written.storedCopies.end());
    if (!Check(written.listCreated, list)) return false;
    // An attachment that could not be copied is left out; the item goes with the others.
    report_->unsentAttachments = written.failedSources;
    if (written.entries == 0) {
      // An empty list reads as no attachments, so one that stays behind does no harm.
      DeleteSharedFile(list);
      return true;
    }
    const std::string copy = ItemFilePath(sender_.folder, ItemFile::kSentAttachments, record.numberA);
    if (!Check(CopySharedFile(list, copy, CopyTarget::kNew), copy)) return false;
    made_.push_back(copy);
    return true;
  }

  const MailSender& sender_;
  const ItemDelivery& item_;
  const std::string& body_;
  const std::vector<AttachmentRecord>& attachments_;
  SerialNumberFile::NumberInUse sentInUse_;  // for the whole delivery
  SerialNumberFile counter_;
  RecipientReport* report_ = nullptr;
  std::vector<std::string> made_;  // files of this recipient's item, in the order made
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
  ItemDelivery mail;
  mail.record = MailRecord(draft.type, sender.user, 0, 0, draft.subject);
  mail.storedBody = body;
  mail.attachments = draft.attachments;
  return DeliverItem(mail, draft.recipients, sender, post);
}

DeliveryReport DeliverItem(const ItemDelivery& item, const std::vector<UserRecord>& recipients,
                           const MailSender& sender, const WindowPoster& post) {
  if (sender.NetworkFolder().empty()) return DeliveryReport::Refused(kNoUserFolderText);
  MailSender from = sender;
  from.folder = sender.OwnFolder();
  DeliveryReport report;
  report.SetItemWord(item.itemWord);
  // An attachment whose file cannot be read is sent to nobody, and takes no number in any
  // recipient's folder.
  std::vector<AttachmentRecord> readable;
  for (const AttachmentRecord& attachment : item.attachments) {
    if (CanReadAttachment(attachment)) {
      readable.push_back(attachment);
    } else {
      report.UnsentAttachments().push_back(attachment.sourcePath);
    }
  }
  RecipientDelivery delivery(from, item, readable);
  for (const UserRecord& recipient : recipients) {
    report.Recipients().push_back(delivery.Deliver(recipient));
  }
  if (post) post(sender.mainWindow, WM_RELOAD_SENT, 0, 0);
  return report;
}

}  // namespace qor
