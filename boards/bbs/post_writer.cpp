#include "boards/bbs/post_writer.h"

#include <cstdio>

#include "boards/bbs/board_store.h"
#include "boards/bbs/post_compaction.h"
#include "boards/bbs/read_mark_bitmap.h"
#include "framework/line_ends.h"
#include "framework/list_record.h"
#include "framework/retry_file.h"
#include "framework/shared_file_copy.h"
#include "framework/shifted_text.h"
#include "messaging/common/attachment_store.h"
#include "messaging/common/item_store.h"
#include "messaging/common/serial_number_file.h"
#include "platform/cp932_codec.h"
#include "platform/file_replacement.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

constexpr unsigned kCreateNewFlags = kModeCreate | kModeCreateNew | kModeWrite | kShareExclusive;
constexpr int kBackupsKept = 5;

}  // namespace

PostWriter::PostWriter(std::string boardFolder, int ownNumber, std::string ownName,
                       std::string userText)
    : folder_(std::move(boardFolder)),
      ownNumber_(ownNumber),
      ownName_(std::move(ownName)),
      userText_(std::move(userText)) {}

std::string PostWriter::BackupName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "sav%04d.qor", number);
  return name;
}

bool PostWriter::Told(const std::string& message) const {
  ShowAppMessage(message, MessageButtons::kOk, MessageIcon::kWarning);
  return false;
}

bool PostWriter::WriteBody(const std::string& body, int number, bool replace) const {
  const std::string path = JoinPath(folder_, PostBodyName(number));
  if (body.empty()) {
    int error = kErrorNone;
    if (replace && !DeleteSharedFile(path, &error) && error != kErrorFileNotFound) {
      return Told(path + kPostWriteFailedSuffix);
    }
    return true;
  }
  const std::optional<std::string> encoded = Cp932Codec::Encode(ToCrLf(body));
  if (!encoded) return Told(path + kPostWriteFailedSuffix);
  const std::string stored = ShiftedText::Shifted(*encoded);
  // An update replaces the body whole; a new post's body is created new.
  SharedFile file;
  const bool written = replace ? ReplaceFileWhole(path, stored, MissingFolder::kCreate)
                               : OpenWithRetry(file, path, kCreateNewFlags) && file.Write(stored);
  return written || Told(path + kPostWriteFailedSuffix);
}

bool PostWriter::WriteAttachments(const std::vector<AttachmentRecord>& attachments,
                                  int number) const {
  if (attachments.empty()) return true;
  const std::string path = ItemFilePath(folder_, ItemFile::kReceivedAttachments, number);
  const AttachmentWriteResult written = WriteAttachmentList(attachments, path);
  if (written.Complete()) return true;
  std::string message = path + kPostWriteFailedSuffix;
  for (const std::string& source : written.failedSources) message += "\n" + source;
  return Told(message);
}

void PostWriter::DiscardFiles(int number) const {
  // Unlisted, they would never be shown or purged, and their number would stay taken.
  DeleteSharedFile(JoinPath(folder_, PostBodyName(number)));
  DeletePostAttachments(ItemFilePath(folder_, ItemFile::kReceivedAttachments, number));
}

int PostWriter::WriteNewPost(const PostDraft& draft) {
  SerialNumberFile counter;
  const int number = counter.NextFreeCounterValue(
      JoinPath(folder_, kPostCounterName), [this](int16_t n) {
        return FileExists(JoinPath(folder_, PostBodyName(n))) ||
               FileExists(JoinPath(folder_, ReaderLogName(n))) ||
               FileExists(ItemFilePath(folder_, ItemFile::kReceivedAttachments, n));
      });
  if (number == 0) {
    Told(kPostNumberFailedMessage);
    return 0;
  }
  if (!WriteBody(draft.body, number, false)) return 0;
  if (!WriteAttachments(draft.attachments, number)) {
    DiscardFiles(number);
    return 0;
  }
  ListRecord post;
  post.kind = kKindPost;
  post.type = draft.important ? kPostTypeImportant : kPostTypeNormal;
  post.peerNumber = static_cast<int16_t>(ownNumber_);
  post.peerName = ownName_;
  post.numberA = post.numberB = static_cast<int16_t>(number);
  post.title = draft.title;
  post.expiry = draft.expiry;
  const std::string listPath = JoinPath(folder_, kPostListName);
  if (!AppendPostRecord(post, listPath)) {
    Told(listPath + kPostWriteFailedSuffix);
    DiscardFiles(number);
    return 0;
  }
  // The backups and the author's mark only serve recovery and the unread count: the post
  // stands without them.
  CopySharedFile(listPath, JoinPath(folder_, BackupName(number)));
  if (number > kBackupsKept) DeleteSharedFile(JoinPath(folder_, BackupName(number - kBackupsKept)));
  MarkPostRead(post, folder_, userText_);
  return number;
}

bool PostWriter::WriteUpdatedPost(const PostDraft& draft, int number) {
  const std::string listPath = JoinPath(folder_, kPostListName);
  ListRecord post;
  if (LoadRecordByNumber(&post, listPath, number, RecordKey::kNumberB) != RecordLookup::kFound) {
    return Told(kPostGoneMessage);
  }
  if (post.peerNumber != ownNumber_) return Told(kNotOwnPostMessage);

  post.type = draft.important ? kPostTypeImportant : kPostTypeNormal;
  post.title = draft.title;
  post.expiry = draft.expiry;
  if (!RewritePostRecord(post, listPath)) return Told(listPath + kPostWriteFailedSuffix);
  if (!WriteBody(draft.body, number, true)) return false;
  if (!draft.attachmentsChanged) return true;

  // The old list steps aside so that kept entries are copied anew from its stored copies
  // (under other numbers), which go only once the new list stands.
  const std::string oldList = ItemFilePath(folder_, ItemFile::kReceivedAttachments, number);
  const std::string aside = oldList + ".old";
  DeleteSharedFile(aside);
  int error = kErrorNone;
  const bool hadList = RenameSharedFile(oldList, aside, &error);
  // A list that another program holds stays where it is: writing over it would orphan its
  // copies, and a failed write would delete the copies it still names.
  if (!hadList && error != kErrorFileNotFound) return Told(oldList + kPostWriteFailedSuffix);
  if (!WriteAttachments(draft.attachments, number)) {
    DeletePostAttachments(oldList);
    if (hadList) RenameSharedFile(aside, oldList);
    return false;
  }
  if (hadList) DeletePostAttachments(aside);
  return true;
}

}  // namespace qor
