/*
 * Keeps a user's mail groups in two kinds of file, one list of fixed-size group records and one
 * member file per group, tied together by the group number. The index that reading and deletion
 * take is a position in groups_, so LoadGroupList has to run first. Creation writes only to disk
 * and leaves groups_ alone, while deletion changes both. The file steps are ordered so that a
 * failure midway leaves at worst a member file that no record names.
 */
#include "messaging/common/address_book.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "framework/lock_file.h"
#include "framework/record_fields.h"
#include "framework/record_file.h"
#include "framework/retry_file.h"
#include "messaging/common/mail_delivery.h"
#include "framework/serial_number_file.h"
#include "platform/cp932_codec.h"
#include "platform/file_replacement.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

constexpr const char* kGroupListName = "grplst.qor";
constexpr const char* kGroupCounterName = "grpnum.qor";
constexpr const char* kGroupLockName = "grplst.loc";

constexpr unsigned kHoldFlags = kModeRead | kShareExclusive;
constexpr unsigned kCreateFlags = kModeCreate | kModeWrite | kShareExclusive;

// Byte positions of the two group numbers inside a stored record. DeleteGroup reads the numbers
// from the raw bytes instead of unpacking records, so these must agree with the layout of
// ListRecord.
constexpr size_t kNumberAOffset = 36;
constexpr size_t kNumberBOffset = 38;

int16_t GroupNumber(const ListRecord& group, RecordKey key) {
  return key == RecordKey::kNumberA ? group.numberA : group.numberB;
}

// Pads to four digits: 7 gives grp0007.lst, 12345 gives grp12345.lst. The buffer holds every
// int16_t number, even the six characters of -32768.
std::string MemberFileName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "grp%04d.lst", number);
  return name;
}

std::string WriteFailureText(const std::string& path) {
  return path + " ファイルの書き込みに失敗しました";
}

// All member records in one write. With createNew an existing file is left as it is and
// *error is 80.
bool WriteMemberFile(const std::string& path, const std::vector<GroupMember>& members,
                     bool createNew, int* error) {
  *error = kErrorNone;
  // All members are packed before a file is opened, so one that cannot be packed fails the call
  // with the disk untouched and *error still kErrorNone.
  std::string bytes;
  for (const GroupMember& member : members) {
    const std::optional<std::string> record = member.Pack();
    if (!record) return false;
    bytes += *record;
  }
  // An update replaces the members whole: a failed write keeps the group as it was.
  if (!createNew) return ReplaceFileWhole(path, bytes, MissingFolder::kCreate, error);
  SharedFile file;
  if (!OpenWithRetry(file, path, kCreateFlags | kModeCreateNew, error)) return false;
  if (file.Write(bytes)) return true;
  // A new list cut short would make a group of fewer members: it is removed again.
  file.Close();
  DeleteSharedFile(path);
  return false;
}

}  // namespace

AddressBook::AddressBook(std::string folder, UserRecord owner, GroupDeletionRule rule)
    : folder_(std::move(folder)), owner_(std::move(owner)), rule_(rule) {}

std::string AddressBook::GroupListPath() const {
  return folder_.empty() ? std::string() : JoinPath(folder_, kGroupListName);
}

std::string AddressBook::MemberListPath(int number) const {
  return folder_.empty() ? std::string() : JoinPath(folder_, MemberFileName(number));
}

// The old groups go first, and path and folder are kept whatever the outcome. DeleteGroup later
// builds its lock, copy and member paths from groups_.folder, not from folder_.
int AddressBook::LoadGroupList(const std::string& path) {
  groups_.RemoveAll();
  groups_.path = path;
  groups_.folder = FolderOf(path);
  groups_.lastWriteTime = 0;
  // Without a folder the list would be read from the current folder.
  if (groups_.folder.empty() || !FileExists(path)) return 1;
  std::string bytes;
  if (ReadRecordBytes(path, ListRecord::kSize, kMostNumberedRecords,
                      RecordLengthRule::kMessageInline, &bytes, &groups_.lastWriteTime) < 0) {
    return -1;
  }
  groups_.AddAllStored(ListRecord::Stored(std::move(bytes)));
  return 1;
}

bool AddressBook::ReadSelectedGroupMembers(int index) {
  memberNumbers_.clear();
  if (index < 0 || index >= groups_.GetSize()) return false;
  // Set before the members are read, so after a failed read LastGroupNumber() names the group that
  // was tried.
  lastGroupNumber_ = groups_.GetAt(index).numberB;
  if (LoadGroupMembers(MemberListPath(lastGroupNumber_)) < 0) return false;
  for (const GroupMember& member : members_) memberNumbers_.push_back(member.userNumber);
  return true;
}

// Looks only at the groups loaded in groups_, and at both numbers, because a deletion may go by
// either one. A group appended since the load is not seen here; its member file then stops the
// number in CreateGroup.
bool AddressBook::NumberInUse(int16_t number) const {
  for (int i = 0; i < groups_.GetSize(); ++i) {
    if (groups_.GetAt(i).numberA == number || groups_.GetAt(i).numberB == number) return true;
  }
  return false;
}

bool AddressBook::CreateGroup(const std::string& name, const std::vector<GroupMember>& members) {
  if (folder_.empty()) {
    ShowAppMessage(kNoUserFolderText, MessageButtons::kOk, MessageIcon::kWarning);
    return false;
  }
  // Tested before a number is drawn, so an unusable name costs no counter value.
  if (!Cp932Codec::Encode(name)) {
    ShowAppMessage("グループ名に使えない文字があります。", MessageButtons::kOk,
                   MessageIcon::kWarning);
    return false;
  }
  const std::string counterPath = JoinPath(folder_, kGroupCounterName);
  SerialNumberFile counter;
  // A number whose group is still listed or whose member list is still there is skipped,
  // at most once round the counter.
  for (int round = 0; round < SerialNumberFile::kLimit; ++round) {
    // If the counter yields 5, 6 and 7 while 5 is listed and grp0006.lst exists, 5 stops at
    // NumberInUse, 6 at the exclusive create, and 7 becomes the group.
    const int16_t number = counter.NextCounterValue(counterPath);
    if (number == 0) {
      ShowAppMessage(counterPath + " グループ番号を取得できませんでした", MessageButtons::kOk,
                     MessageIcon::kWarning);
      return false;
    }
    if (NumberInUse(number)) continue;
    const std::string memberPath = MemberListPath(number);
    int error = kErrorNone;
    if (!WriteMemberFile(memberPath, members, true, &error)) {
      // The create-new open is what claims the number, so a file that appeared after NumberInUse
      // answered only moves the search on. Any other failure ends the call.
      if (error == kErrorFileExists) continue;
      ShowAppMessage(WriteFailureText(memberPath), MessageButtons::kOk, MessageIcon::kWarning);
      return false;
    }
    ListRecord group;
    group.kind = 0;
    group.type = kTypePlain;
    group.peerNumber = owner_.userNumber;
    group.peerName = owner_.name;
    // Both numbers get the same value, so a deletion by numberA and one by numberB find the same
    // record.
    group.numberA = number;
    group.numberB = number;
    group.count = static_cast<int16_t>(members.size());
    group.title = CutTitle(name);
    if (!AppendListRecord(group, GroupListPath())) {
      DeleteSharedFile(memberPath);
      ShowAppMessage(WriteFailureText(GroupListPath()), MessageButtons::kOk,
                     MessageIcon::kWarning);
      return false;
    }
    // groups_ does not hold the new group yet; Groups() shows it after the next LoadGroupList.
    members_ = members;
    return true;
  }
  ShowAppMessage("空いているグループ番号がありません。", MessageButtons::kOk,
                 MessageIcon::kWarning);
  return false;
}

bool AddressBook::WriteGroupMembers(int16_t number, const std::vector<GroupMember>& members) {
  // Taken over before the write and kept when it fails, so Members() can then differ from the
  // file.
  members_ = members;
  const std::string path = MemberListPath(number);
  if (!path.empty() && SaveGroupMembers(path)) return true;
  ShowAppMessage(path.empty() ? kNoUserFolderText : WriteFailureText(path), MessageButtons::kOk,
                 MessageIcon::kWarning);
  return false;
}

int AddressBook::LoadGroupMembers(const std::string& path) {
  members_.clear();
  const int read = ReadRecordFile(path, GroupMember::kSize, kMostUserRecords,
                                  RecordLengthRule::kNone,
                                  [this](std::string_view record, int64_t) {
                                    members_.emplace_back(record);
                                    return true;
                                  });
  return read < 0 ? -1 : static_cast<int>(members_.size());
}

bool AddressBook::SaveGroupMembers(const std::string& path) const {
  int error = kErrorNone;
  return WriteMemberFile(path, members_, false, &error);
}

// Only DeleteGroup reports through here; creating a group and writing members show their messages
// whatever the rule says.
void AddressBook::Tell(const std::string& text) const {
  if (rule_.tellFailures) ShowAppMessage(text, MessageButtons::kOk, MessageIcon::kWarning);
}

bool AddressBook::DeleteGroup(int index) {
  if (index < 0 || index >= groups_.GetSize()) return false;
  std::optional<CLockFile> lock;
  if (rule_.lockFile) {
    lock.emplace();
    if (!lock->AcquireLockFile(JoinPath(groups_.folder, kGroupLockName), "")) return false;
  }
  // Shared by the exits after the lock step. Without rule_.lockFile the optional is empty and this
  // does nothing.
  auto release = [&lock] {
    if (lock) lock->ReleaseLockFile();
    lock.reset();
  };
  // The number comes from the memory list, but the record is searched by it in the file as it is
  // now. Groups that another program added or removed since the load therefore cannot shift the
  // deletion onto a neighbour.
  const int16_t number = GroupNumber(groups_.GetAt(index), rule_.key);
  const std::string savePath = JoinPath(groups_.folder, rule_.saveFileName);

  // Held exclusively from the copy to the replace: no append slips in between.
  SharedFile list;
  if (!OpenWithRetry(list, groups_.path, kHoldFlags)) {
    release();
    Tell("タイトルファイルのオープンに失敗しました！！");
    return false;
  }
  const int64_t oldLength = list.Length();
  SharedFile save;
  if (!OpenWithRetry(save, savePath, kCreateFlags)) {
    list.Close();
    release();
    Tell("セーブファイルのオープンに失敗しました！！");
    return false;
  }
  // Until the replace the list has only been read, so removing the copy is all the undoing needed.
  // Returns false so that a failing step can return it directly.
  auto fail = [&](const std::string& text) {
    save.Close();
    list.Close();
    DeleteSharedFile(savePath);
    release();
    Tell(text);
    return false;
  };

  std::string bytes;
  // The length is checked first, so an oversized list is refused without being read into memory.
  if (oldLength > kMostNumberedRecords * static_cast<int64_t>(ListRecord::kSize) ||
      !list.ReadAll(&bytes)) {
    return fail("タイトルファイルの読み込みに失敗しました！！");
  }
  const size_t offset = rule_.key == RecordKey::kNumberA ? kNumberAOffset : kNumberBOffset;
  std::string kept;
  const std::string_view all(bytes);
  for (size_t at = 0; at + ListRecord::kSize <= all.size(); at += ListRecord::kSize) {
    const std::string_view record = all.substr(at, ListRecord::kSize);
    if (fields::ReadInt16(record, offset) != number) kept.append(record);
  }
  // Exactly one record must have gone. With 256-byte records, a 768-byte list leaves 512, and 512
  // + 256 matches. No hit gives 1024 and two hits give 512, so both fail. A partial record at the
  // end, which the loop drops, fails as well. The list then stays untouched.
  if (!save.Write(kept) || save.Length() + static_cast<int64_t>(ListRecord::kSize) != oldLength) {
    return fail("セーブファイルの書き込みに失敗しました！！");
  }
  save.Close();
  if (!ReplaceFileAtomically(savePath, groups_.path)) {
    return fail("タイトルファイルの置き換えに失敗しました！！");
  }
  list.Close();
  groups_.lastWriteTime = FileLastWriteTime(groups_.path);
  release();

  const std::string memberPath = JoinPath(groups_.folder, MemberFileName(number));
  int error = kErrorNone;
  // The group is already off the list, so a failure here is at most reported and the deletion
  // still counts as done. A member file that is already missing is no failure.
  if (!DeleteSharedFile(memberPath, &error) && error != kErrorFileNotFound) {
    Tell(memberPath + " ファイルの削除に失敗しました：" + std::to_string(error));
  }

  // The memory list is rebuilt without reading the file again. Groups behind index move down by
  // one, so positions the caller remembered no longer fit.
  ItemList remaining;
  for (int i = 0; i < groups_.GetSize(); ++i) {
    if (i != index) remaining.Add(std::move(groups_.GetAt(i)));
  }
  // groups_ is replaced as a whole below, so these must be carried over; the next DeleteGroup
  // needs path and folder.
  remaining.folder = groups_.folder;
  remaining.path = groups_.path;
  remaining.lastWriteTime = groups_.lastWriteTime;
  groups_ = std::move(remaining);
  return true;
}

}  // namespace qor
