/*
 * Finds one record in a list file by its three identifying numbers and overwrites it where it
 * lies, without moving its neighbours. WriteBackRecord puts a loaded record's state and read time
 * into the file; MarkRecordDeleted changes just the state and takes the lock file first. Both read
 * the matching bytes, patch them in memory and write the whole record back at the same offset. The
 * other functions form peers' paths and the read time, and clear away an item's attachments.
 */
#include "messaging/lists/list_record_edit.h"

#include <cstdio>
#include <optional>

#include "framework/lock_file.h"
#include "framework/record_fields.h"
#include "framework/record_file.h"
#include "framework/retry_file.h"
#include "framework/stored_time.h"
#include "messaging/common/item_store.h"
#include "platform/clock.h"
#include "platform/file_stamp.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

namespace qor {
namespace {

constexpr size_t kStateOffset = 0;
constexpr size_t kPeerOffset = 12;
constexpr size_t kNumberAOffset = 36;
constexpr size_t kNumberBOffset = 38;
constexpr size_t kReadTimeOffset = 58;
constexpr unsigned kRewriteFlags = kModeReadWrite | kShareExclusive;
constexpr int kHighestUserNumber = 999;

// Opens the list for rewriting and finds the match: its offset and bytes, or -1.
int64_t FindMatch(SharedFile& file, const std::string& path, const ItemMatch& match, int64_t hint,
                  std::string* bytes) {
  if (!OpenWithRetry(file, path, kRewriteFlags)) return -1;
  const int64_t length = file.Length();
  // An empty file passes this test; a length with part of a record left over does not, because
  // offsets in steps of the record size would not fit it.
  if (length < 0 || length % static_cast<int64_t>(ListRecord::kSize) != 0) {
    file.Close();
    ShowAppMessage(path + "ファイルの形式が違います");
    return -1;
  }
  return FindRecord(file, length, ListRecord::kSize, hint,
                    [&match](std::string_view record) { return match.Matches(std::string(record)); },
                    bytes);
}

bool WriteAt(SharedFile& file, int64_t offset, const std::string& bytes) {
  return file.SeekTo(offset) && file.Write(bytes);
}

// A stored copy's name as the attachment writer forms it: "att", four digits, an extension.
bool IsStoredCopyName(const std::string& name) {
  // "att0012" and "att0012.txt" pass. "att012.txt" fails because the dot stands where the fourth
  // digit belongs, and "att00123.txt" because a fifth digit stands where the dot belongs.
  // DeleteAttachmentFiles relies on this to leave other files alone.
  if (name.size() < 7 || name.compare(0, 3, "att") != 0) return false;
  for (size_t i = 3; i < 7; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return name.size() == 7 || name[7] == '.';
}

}  // namespace

// Compares the same three numbers as the ListRecord overload, but from the raw bytes, so a record
// in the file and a loaded one are judged alike.
bool ItemMatch::Matches(const std::string& bytes) const {
  return fields::ReadInt16(bytes, kNumberAOffset) == numberA &&
         fields::ReadInt16(bytes, kNumberBOffset) == numberB &&
         fields::ReadInt16(bytes, kPeerOffset) == peerNumber;
}

int IndexOfItem(const ItemList& list, const ItemMatch& match) {
  for (int i = 0; i < list.GetSize(); ++i) {
    if (match.Matches(list.GetAt(i))) return i;
  }
  return -1;
}

void SetReadTimeNow(ListRecord& record) {
  const std::tm now = Clock::LocalNow();
  ListTime& time = record.secondTime;
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 become the year 2024 and month 3.
  time.year = static_cast<int16_t>(now.tm_year + 1900);
  time.month = static_cast<int16_t>(now.tm_mon + 1);
  time.day = static_cast<int16_t>(now.tm_mday);
  time.hour = static_cast<int16_t>(now.tm_hour);
  time.minute = static_cast<int16_t>(now.tm_min);
  time.second = static_cast<int16_t>(now.tm_sec);
}

std::string GetReadDateText(const ListRecord& record) {
  const ListTime& time = record.secondTime;
  // No calendar day is 0, so a 0 here can only be a time that was not set.
  if (time.day == 0) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", time.year, time.month, time.day,
                time.hour, time.minute);
  return text;
}

bool WriteBackRecord(const ListRecord& record, const ItemMatch& match, const std::string& path) {
  SharedFile file;
  std::string bytes;
  // The loaded offset is only a hint, since the record may have moved after loading; the three
  // numbers decide. MarkRead passes -1 because an offset in the own list means nothing in the
  // sender's.
  const int64_t offset = FindMatch(file, path, match, record.recordOffset, &bytes);
  if (offset < 0) return false;
  bytes[kStateOffset] = static_cast<char>(record.state);
  StoredTime::FromListTime(record.secondTime).PackInto(bytes, kReadTimeOffset);
  return WriteAt(file, offset, bytes);
}

bool RewriteRecord(const ItemList& list, int index) {
  const ListRecord& record = list.GetAt(index);
  return WriteBackRecord(record, ItemMatch::Own(record), list.path);
}

std::string PeerListPath(const std::string& networkFolder, int peerNumber, const std::string& name) {
  // Callers test for the empty result and then pass over the peer's list.
  if (peerNumber < 1 || peerNumber > kHighestUserNumber || networkFolder.empty()) return {};
  return JoinPath(UserFolderPath(networkFolder, peerNumber), name);
}

std::string PeerSentListPath(const std::string& networkFolder, int peerNumber) {
  return PeerListPath(networkFolder, peerNumber, ItemFileName(ItemFile::kSentList));
}

bool MarkRecordDeleted(const std::string& path, const ItemMatch& match, const std::string& lockText) {
  CLockFile lock;
  const size_t dot = path.rfind('.');
  // "sndlst.qor" is locked through "sndlst.loc", the same name CompactListFile forms, so both
  // contend for one lock.
  if (dot == std::string::npos || !lock.AcquireLockFile(path.substr(0, dot) + ".loc", lockText)) {
    return false;
  }
  SharedFile file;
  if (!OpenWithRetry(file, path, kRewriteFlags)) {
    lock.ReleaseLockFile();
    return false;
  }
  const int64_t length = file.Length();
  if (length < 0 || length % static_cast<int64_t>(ListRecord::kSize) != 0) {
    // The file and the lock are given up before the message, so neither is held while the box is
    // open.
    file.Close();
    lock.ReleaseLockFile();
    ShowAppMessage(path + "ファイルの形式が違います");
    return false;
  }
  std::string bytes;
  const int64_t offset = FindRecord(
      file, length, ListRecord::kSize, -1,
      [&match](std::string_view record) { return match.Matches(std::string(record)); }, &bytes);
  // Starting from true is what makes an absent record a success: there was nothing to mark.
  bool written = true;
  if (offset >= 0) {
    bytes[kStateOffset] = static_cast<char>(ItemState::kDeleted);
    written = WriteAt(file, offset, bytes);
  }
  file.Close();
  lock.ReleaseLockFile();
  return written;
}

int DeleteAttachmentFiles(AttachmentList& list) {
  const int entries = list.GetSize();
  // Runs backwards so that removing an entry does not shift the ones still to be visited.
  for (int i = entries - 1; i >= 0; --i) {
    // StoredCopyPath takes only the last component of the stored path, beside the list.
    const std::string copy = list.StoredCopyPath(i);
    if (!copy.empty() && IsStoredCopyName(LastPathComponent(copy)) &&
        FileStamp::OfPath(copy).exists) {
      DeleteSharedFile(copy);  // a copy already gone is not an error
    }
    list.RemoveAt(i);
  }
  if (!list.path.empty()) DeleteSharedFile(list.path);
  return entries;
}

}  // namespace qor
