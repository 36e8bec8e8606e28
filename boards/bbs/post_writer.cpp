#include "boards/bbs/post_writer.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "boards/bbs/board_store.h"
#include "boards/bbs/post_compaction.h"
#include "boards/bbs/read_mark_bitmap.h"
#include "framework/line_ends.h"
#include "framework/list_record.h"
#include "framework/listed_numbers.h"
#include "framework/retry_file.h"
#include "framework/shared_file_copy.h"
#include "framework/shifted_text.h"
#include "messaging/common/attachment_store.h"
#include "messaging/common/item_store.h"
#include "framework/serial_number_file.h"
#include "platform/clock.h"
#include "platform/cp932_codec.h"
#include "platform/file_replacement.h"
#include "platform/folder_listing.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

constexpr unsigned kCreateNewFlags = kModeCreate | kModeCreateNew | kModeWrite | kShareExclusive;
constexpr int kBackupsKept = 5;

// A backup's name: "sav%04d.qor".
constexpr std::string_view kPrefix = "sav", kSuffix = ".qor";
constexpr size_t kDigits = 4;
constexpr size_t kBackupNameSize = kPrefix.size() + kDigits + kSuffix.size();

// The post number of a backup's name, or 0.
int BackupNumber(std::string_view name) {
  if (name.size() != kBackupNameSize || !name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
    return 0;
  }
  int number = 0;
  for (char c : name.substr(kPrefix.size(), kDigits)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number <= SerialNumberFile::kLimit ? number : 0;
}

// Posters that write at once are a few numbers apart, skipped numbers included; a backup
// further ahead is one that an earlier cycle or a reset counter left.
constexpr int kMostPostsAhead = 100;

// How far a backup lies behind the post just written, counted round the counter (so that
// sav0001 is newer than sav9999 after the wrap); one a few numbers ahead was written by
// another poster meanwhile and counts as newer.
int BackupAge(int backup, int written) {
  const int cycle = SerialNumberFile::kLimit;
  const int behind = ((written - backup) % cycle + cycle) % cycle;
  return behind >= cycle - kMostPostsAhead ? behind - cycle : behind;
}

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

// Returns false so that a failing step can show its message and leave in one statement.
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
  ListedNumbers listed(JoinPath(folder_, kPostListName),
                       {ListRecord::kSize, kMostNumberedRecords, ListRecord::kNumberAOffset,
                        false});
  const int number = counter.NextFreeCounterValue(
      JoinPath(folder_, kPostCounterName), [&](int16_t n) {
        return listed.Contains(n) || FileExists(JoinPath(folder_, PostBodyName(n))) ||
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
  KeepNewestBackups(number);
  MarkPostRead(post, folder_, userText_);
  return number;
}

void PostWriter::KeepNewestBackups(int written) const {
  // Every poster looks after its own backup exists, so the last one to look sees every
  // backup made before and leaves five, whatever posters were killed or skipped numbers.
  std::vector<FolderEntry> entries;
  if (!ListFolder(folder_, &entries)) return;
  std::vector<std::pair<int, std::string>> backups;  // age, name
  const int64_t staleBefore = Clock::Now() - kStaleReplacementSeconds;
  for (FolderEntry& entry : entries) {
    if (!entry.regular) continue;
    if (const int number = BackupNumber(entry.name)) {
      backups.emplace_back(BackupAge(number, written), std::move(entry.name));
      continue;
    }
    // A backup's copy that a killed poster left before its rename, once no writer's.
    const std::string_view name = entry.name;
    const std::string_view backup = name.substr(0, kBackupNameSize);
    if (BackupNumber(backup) && IsReplacementName(name, backup)) {
      const std::string path = JoinPath(folder_, entry.name);
      const int64_t writtenAt = FileLastWriteTime(path);
      if (writtenAt > 0 && writtenAt <= staleBefore) DeleteSharedFile(path);
    }
  }
  if (backups.size() <= kBackupsKept) return;
  std::sort(backups.begin(), backups.end());
  // One that another poster removed first is gone all the same.
  for (size_t i = kBackupsKept; i < backups.size(); ++i) {
    DeleteSharedFile(JoinPath(folder_, backups[i].second));
  }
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
