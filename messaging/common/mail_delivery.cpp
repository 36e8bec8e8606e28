#include "messaging/common/mail_delivery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "framework/listed_numbers.h"
#include "framework/record_file.h"
#include "framework/retry_file.h"
#include "framework/serial_number_file.h"
#include "framework/shared_file_copy.h"
#include "framework/shifted_text.h"
#include "framework/stored_time.h"
#include "messaging/common/attachment_store.h"
#include "messaging/common/item_store.h"
#include "platform/clock.h"
#include "platform/cp932_codec.h"
#include "platform/file_stamp.h"
#include "platform/path_at.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"
#include "platform/window_messages.h"

namespace qor {
namespace {

// Whether an entry of any kind stands under path (a link too, never followed); one call
// where nothing stands, which is what the look at a free number finds.
bool EntryStands(const std::string& path) {
  const int fd = OpenPath(path, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    close(fd);
    return true;
  }
  return errno == ELOOP;
}

// The marker is empty: a file that is there already does its job as it is (a link or a
// folder under its name does not). Where the umask gives a new file the share's mode, one
// open creates it or finds it.
bool PutMarker(const std::string& path, SharedModeAtCreate mode) {
  if (mode == SharedModeAtCreate::kUmaskKeepsMode) {
    const int fd =
        OpenPath(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    close(fd);
    return true;
  }
  int error = kErrorNone;
  return CreateFileWithBytes(path, std::string(), &error) ||
         (error == kErrorFileExists && FileStamp::OfPath(path).exists);
}

// A registered user's folder that is gone is made again, empty, as registration made it; a
// link or anything else of that name stays refused.
bool HasUserFolder(const std::string& folder) {
  if (IsFolderEntry(folder)) return true;
  if (EntryExists(folder)) return false;
  // Another sender may make it at the same moment.
  return CreateSharedFolder(folder) || IsFolderEntry(folder);
}

// One side's list in a delivery. It is opened exclusively at the first look at a number,
// while the side's counter is held, so that every number handed out before is listed or
// being written; and it stays open until the item's record is appended through the same
// open. The numbers stay known for the delivery: a later open reads only what was appended
// since.
class DeliveryList {
 public:
  DeliveryList(std::string path, ItemSide side)
      : path_(std::move(path)),
        numbers_(path_, ListedNumbers::Field{ListRecord::kSize, kMostNumberedRecords,
                                             FilesOfSide(side).key == RecordKey::kNumberA
                                                 ? ListRecord::kNumberAOffset
                                                 : ListRecord::kNumberBOffset,
                                             false}) {}
  ~DeliveryList() { Release(); }

  // Whether a record of the list names number. A list that is missing or cannot be opened
  // names none but those known from before; the append creates it or tells its failure.
  bool Listed(int32_t number) {
    if (!asked_) {
      asked_ = true;
      if (OpenWithRetry(file_, path_, kModeReadWrite | kShareExclusive) && numbers_.TakeIn(file_)) {
        known_ = true;
      }
    }
    return known_ && numbers_.Contains(number);
  }

  // Lets others at the list while a long step runs; the append opens it again.
  void Release() {
    file_.Close();
    asked_ = false;
  }

  bool Append(const ListRecord& record, int32_t number, const ListTime& written) {
    int64_t length = 0;
    const bool appended = (file_.IsOpen() || OpenWithRetry(file_, path_, kListAppendFlags)) &&
                          AppendListRecord(record, file_, written, &length);
    if (appended && known_) numbers_.Appended(number, length);
    Release();
    return appended;
  }

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  ListedNumbers numbers_;
  SharedFile file_;
  bool asked_ = false;
  bool known_ = false;
};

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
        createMode_(UmaskKeepsSharedFileMode() ? SharedModeAtCreate::kUmaskKeepsMode
                                               : SharedModeAtCreate::kSetMode),
        sentList_(ItemFilePath(sender_.folder, ItemFile::kSentList), ItemSide::kSent) {}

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
    DeliveryList receivedList(ItemFilePath(folder, ItemFile::kReceivedList), ItemSide::kReceived);
    // Whatever happens, neither list stays held past this recipient.
    struct Released {
      DeliveryList& sent;
      ~Released() { sent.Release(); }
    } released{sentList_};
    // A counter that yields 0 names nothing: the recipient gets nothing rather than
    // files numbered 0.
    report.numberA = Take(ItemFilePath(sender_.folder, ItemFile::kSentCounter), sentList_,
                          sender_.folder, ItemSide::kSent);
    // After a sent body that could not be made the recipient's side is left alone.
    if (report.numberA != 0 && report.unwritten.empty()) {
      report.numberB = Take(ItemFilePath(folder, ItemFile::kReceivedCounter), receivedList, folder,
                            ItemSide::kReceived);
    }
    ListRecord record = item_.record;
    record.numberA = report.numberA;
    record.numberB = report.numberB;
    bool listed = false;
    if (report.numberB != 0 && report.unwritten.empty()) {
      if (!attachments_.empty()) {
        // Copies may take long: the lists are not kept from their readers meanwhile.
        receivedList.Release();
        sentList_.Release();
      }
      listed = (attachments_.empty() || WriteAttachments(folder, record)) &&
               Check(receivedList.Append(record, record.numberB, Written()), receivedList.Path());
    }
    if (!listed) {
      if (report.stop == RecipientReport::Stop::kNone) report.stop = RecipientReport::Stop::kStepFailed;
      receivedList.Release();
      for (const std::string& path : made_) DeleteSharedFile(path);
      return report;
    }
    report.delivered = true;
    // The marker only hastens the recipient's next look at the list; the sent record
    // depends on the received one alone.
    const std::string marker = ItemFilePath(folder, ItemFile::kMailMarker);
    Check(PutMarker(marker, createMode_), marker);
    record.peerNumber = recipient.userNumber;
    record.peerName = recipient.name;
    Check(sentList_.Append(record, record.numberA, Written()), sentList_.Path());
    return report;
  }

 private:
  // The send's one written time, or the moment of the append.
  ListTime Written() const {
    return item_.writtenTime ? *item_.writtenTime : StoredTime::LocalTime(Clock::Now()).ToListTime();
  }

  bool Check(bool ok, const std::string& path) {
    if (!ok) report_->unwritten.push_back(path);
    return ok;
  }

  // The number of one side, chosen while its counter is held: one that the side's list does
  // not name and whose attachment list is not there, and whose body (when the item has one)
  // is created new under it, so that the look at the body's name and its making are one
  // call. Nobody knows a body's name before its record is listed, so it needs no share
  // mode. 0 when no number could be handed out (the report tells why).
  int16_t Take(const std::string& counterPath, DeliveryList& list, const std::string& folder,
               ItemSide side) {
    const ItemSideFiles& files = FilesOfSide(side);
    std::string claimed;
    std::string failedBody;
    const int16_t number =
        static_cast<int16_t>(counter_.NextFreeCounterValue(counterPath, [&](int32_t n) {
          if (list.Listed(n) || EntryStands(ItemFilePath(folder, files.attachments, n))) return true;
          const std::string body = ItemFilePath(folder, files.body, n);
          if (body_.empty()) return EntryStands(body);
          int error = kErrorNone;
          if (CreateFileWithBytes(body, body_, &error, createMode_)) {
            claimed = body;
            return false;
          }
          if (error == kErrorFileExists || EntryStands(body)) return true;
          failedBody = body;  // the number goes; the recipient stops
          return false;
        }));
    if (number == 0) {
      if (!claimed.empty()) DeleteSharedFile(claimed);
      report_->stop = counter_.NumbersUsedUp() ? RecipientReport::Stop::kNumbersUsedUp
                                               : RecipientReport::Stop::kStepFailed;
      report_->unwritten.push_back(counterPath);
      return 0;
    }
    if (!claimed.empty()) made_.push_back(claimed);
    if (!failedBody.empty()) Check(false, failedBody);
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
  const SharedModeAtCreate createMode_;  // asked once for the delivery
  DeliveryList sentList_;                // its numbers known for the whole delivery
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
