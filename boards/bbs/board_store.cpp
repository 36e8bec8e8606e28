#include "boards/bbs/board_store.h"

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>

#include "boards/bbs/post_compaction.h"
#include "boards/bbs/read_mark_bitmap.h"
#include "framework/record_fields.h"
#include "framework/record_file.h"
#include "framework/retry_file.h"
#include "messaging/common/item_store.h"
#include "platform/cp932_codec.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

namespace qor {
namespace {

// Readers keep writers out while they read; an update keeps everyone else out.
constexpr unsigned kReadFlags = kModeRead | kShareDenyWrite;
constexpr unsigned kUpdateFlags = kModeReadWrite | kShareExclusive;
constexpr size_t kRecordSize = ListRecord::kSize;

// Byte ranges of a post record.
constexpr size_t kTypeOffset = 2;
constexpr size_t kPeerNumberOffset = 12, kNumberAOffset = 36, kNumberBOffset = 38;
constexpr size_t kWrittenOffset = 40;
constexpr size_t kSecondTimeOffset = 58, kSecondTimeRewritten = 12;
constexpr size_t kTitleOffset = 76;
constexpr size_t kExpiryOffset = 170, kExpiryBytes = 12;

// Board 0's name: title.txt taken whole, but never more than a title holds.
std::string BoardZeroName(const std::string& folder) {
  SharedFile file;
  if (!OpenWithRetry(file, JoinPath(folder, kBoardNameFile), kReadFlags)) {
    return kDefaultBoardName;
  }
  // One byte more than the title holds shows whether its last character is whole.
  char bytes[kTitleBytes + 1];
  const int64_t read = file.Read(bytes, sizeof bytes);
  if (read < 0) return kDefaultBoardName;
  const std::string_view text(bytes, static_cast<size_t>(read));
  return Cp932Codec::Decode(Cp932Codec::CutBytes(text.substr(0, text.find('\0')), kTitleBytes));
}

// The record of this post: same numbers, same author, same written time.
bool IsSamePost(std::string_view stored, const ListRecord& post) {
  // Packing the post's time lets it be compared with the stored bytes directly.
  std::string written(StoredTime::kSize, '\0');
  StoredTime::FromListTime(post.writtenTime).PackInto(written, 0);
  return fields::ReadInt16(stored, kNumberBOffset) == post.numberB &&
         fields::ReadInt16(stored, kNumberAOffset) == post.numberA &&
         fields::ReadInt16(stored, kPeerNumberOffset) == post.peerNumber &&
         stored.substr(kWrittenOffset, StoredTime::kSize) == written;
}

// The read marks go onto the state bytes, so that a post is decoded only when it is asked for.
void MarkReadStates(std::string& posts, const ReadMarkBitmap& bitmap) {
  for (size_t offset = 0; offset + kRecordSize <= posts.size(); offset += kRecordSize) {
    const std::string_view post = std::string_view(posts).substr(offset, kRecordSize);
    posts[offset + ListRecord::kStateOffset] = static_cast<char>(
        IsPostRead(bitmap, ListRecord::StoredNumberB(post)) ? kPostStateRead : 0);
  }
}

}  // namespace

std::string BoardRoot(const std::string& userFolder) {
  return FolderWithSeparator(userFolder) + std::string(NetworkFileName(NetworkFile::kBoardFolder)) +
         kPathSeparator;
}

// Three digits are a minimum: board 7 gives 007, board 1000 gives 1000.
std::string BoardFolder(const std::string& root, int board) {
  if (board == 0) return root;
  char name[16];
  std::snprintf(name, sizeof name, "%03d", board);
  return JoinPath(root, name) + kPathSeparator;
}

// Post 12 gives bbs0012.txt; a number above 9999 simply makes the name longer.
std::string PostBodyName(int post) {
  char name[32];
  std::snprintf(name, sizeof name, "bbs%04d.txt", post);
  return name;
}

int LoadBoardList(ItemList& list, const std::string& path, RecordLengthRule rule) {
  list.path = path;
  list.folder = FolderOf(path);
  list.lastWriteTime = 0;
  list.RemoveAll();
  ListRecord board0;
  board0.title = BoardZeroName(list.folder);
  list.Add(std::move(board0));

  bool opened = false;
  std::string bytes;
  const int read = ReadRecordBytes(path, kRecordSize, kMostNumberedRecords, rule, &bytes,
                                   &list.lastWriteTime, &opened);
  if (read < 0) return opened ? -1 : 0;
  list.AddAllStored(ListRecord::Stored(std::move(bytes)));
  return read;
}

int LoadPostList(ItemList& list, const std::string& path, const std::string& user,
                 const PostListTail& tail, FileStamp* stamp) {
  list.readerText = user;
  list.path = path;
  list.folder = FolderOf(path);
  list.lastWriteTime = 0;
  auto bitmap = std::make_shared<ReadMarkBitmap>();
  bitmap->Load(JoinPath(list.folder, ReadMarkFileName(user)));
  // Not due, or failed: the list is read as it stands either way.
  PurgeExpiredPosts(list);

  bool opened = false;
  RecordTail read;
  const size_t firstRows = tail.firstRows > 0 ? static_cast<size_t>(tail.firstRows) : SIZE_MAX;
  const int records = ReadRecordTail(path, kRecordSize, kMostNumberedRecords,
                                     RecordLengthRule::kMessageLineBreak, firstRows, &read,
                                     &opened);
  // The earlier posts go once the new ones are read: freeing their many small texts before
  // the read's buffer is taken would have the allocator sort them all at that request.
  list.RemoveAll();
  if (stamp) *stamp = read.stamp;
  if (records < 0) return opened ? -1 : 1;
  list.lastWriteTime = read.lastWriteTime;
  MarkReadStates(read.bytes, *bitmap);
  StoredRecords<ListRecord>::ReadHead readHead;
  if (read.headBytes > 0) {
    readHead = [path, stamp = read.stamp, bitmap, gone = tail.gone](size_t count, std::string* head) {
      if (!ReadRecordHead(path, stamp, count, head)) {
        if (gone) gone();
        return false;
      }
      MarkReadStates(*head, *bitmap);
      return true;
    };
  }
  list.AddAllStored(ListRecord::Stored(std::move(read.bytes), read.headBytes, std::move(readHead)));
  return 1;
}

bool AppendPostRecord(const ListRecord& record, const std::string& path) {
  return AppendListRecord(record, path);
}

// Changes only type, title, expiry and second time. The numbers, author and written time must
// still be those on disk, because they identify the post.
bool RewritePostRecord(const ListRecord& record, const std::string& path) {
  // The rewritten fields in their stored form.
  ListRecord fields;
  fields.type = record.type;
  fields.title = record.title;
  fields.expiry = record.expiry;
  // Day 0 means that no second time is set; the default value is then packed and written.
  if (record.secondTime.day != 0) fields.secondTime = record.secondTime;
  // Packed before the file is opened, so a value that does not fit fails without touching or
  // locking it.
  const std::optional<std::string> packed = fields.Pack();
  if (!packed) return false;

  SharedFile file;
  // Held exclusively from the search to the write, so the record cannot move or change in between.
  if (!OpenWithRetry(file, path, kUpdateFlags)) return false;
  std::string stored;
  const int64_t offset = FindRecord(
      file, file.Length(), kRecordSize, record.recordOffset,
      [&record](std::string_view candidate) { return IsSamePost(candidate, record); }, &stored);
  if (offset < 0) return false;

  // Copies a single byte; the one after it keeps its stored value.
  stored[kTypeOffset] = (*packed)[kTypeOffset];
  stored.replace(kSecondTimeOffset, kSecondTimeRewritten, *packed, kSecondTimeOffset,
                 kSecondTimeRewritten);
  stored.replace(kExpiryOffset, kExpiryBytes, *packed, kExpiryOffset, kExpiryBytes);
  // The new title and its zero; the bytes of the field behind it keep their values.
  const size_t titleBytes = std::strlen(packed->c_str() + kTitleOffset) + 1;
  // A title of 10 bytes replaces bytes 76 to 86, its zero included.
  stored.replace(kTitleOffset, titleBytes, *packed, kTitleOffset, titleBytes);
  // Each replacement was as long as what it replaced, so the record still fits its place exactly.
  return file.SeekTo(offset) && file.Write(stored);
}

}  // namespace qor
