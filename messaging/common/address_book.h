#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/item_list.h"
#include "framework/user_record.h"
#include "messaging/common/group_member.h"
#include "messaging/common/item_store.h"

// A user's private mail groups in the own folder: grplst.qor (one list record per group),
// grp%04d.lst (its members), grpnum.qor (group numbers). The composer's and the message
// sender's address books share this; their deletions differ as GroupDeletionRule says.
namespace qor {

// How a program deletes a group from grplst.qor. Either way the list is held exclusively
// from the copy to the replace, replaced with one rename after its length was checked, and
// the member file is deleted only once the replace succeeded.
struct GroupDeletionRule {
  bool lockFile;             // grplst.loc (created empty) guards the deletion
  const char* saveFileName;  // the temporary copy beside the list
  RecordKey key;             // the number whose records are dropped
  bool tellFailures;         // a deletion that fails says why
};

inline constexpr GroupDeletionRule kComposerGroupDeletion{true, "grplst.Sav",
                                                          RecordKey::kNumberA, true};
inline constexpr GroupDeletionRule kMessageSenderGroupDeletion{false, "SaveFile.Sav",
                                                               RecordKey::kNumberB, false};

class AddressBook {
 public:
  // folder: the own user folder (a final "/" allowed); owner: the own user record, whose
  // number and display name every group record carries.
  AddressBook(std::string folder, UserRecord owner,
              GroupDeletionRule rule = kComposerGroupDeletion);

  std::string GroupListPath() const;
  std::string MemberListPath(int number) const;

  // Loads the group records: 1 when loaded or when the file is missing (empty list); -1
  // when it cannot be read or its length is no multiple of 256 (that message shown).
  int LoadGroupList(const std::string& path);
  const ItemList& Groups() const { return groups_; }

  // The members of the group at index in the list: their user numbers, in file order, are
  // the address book's result. False when index names no group or its member list cannot
  // be read (the result is then empty).
  bool ReadSelectedGroupMembers(int index);
  const std::vector<int32_t>& MemberNumbers() const { return memberNumbers_; }
  int16_t LastGroupNumber() const { return lastGroupNumber_; }

  // A new group under the next free number of grpnum.qor: its member list first, then its
  // record appended to grplst.qor, so a listed group always has its members. False, after
  // a message, when nothing was created.
  bool CreateGroup(const std::string& name, const std::vector<GroupMember>& members);
  // Replaces the member list of group number; the group record (its count too) stays.
  bool WriteGroupMembers(int16_t number, const std::vector<GroupMember>& members);

  // Removes the group at index from grplst.qor and the memory list, then deletes its member
  // list. False when the list stays as it was.
  bool DeleteGroup(int index);

  // The member array: LoadGroupMembers fills it (number read, or -1 when the file cannot be
  // opened); SaveGroupMembers writes it, replacing the file (false when nothing or not all
  // was written).
  int LoadGroupMembers(const std::string& path);
  bool SaveGroupMembers(const std::string& path) const;
  const std::vector<GroupMember>& Members() const { return members_; }

 private:
  void Tell(const std::string& text) const;
  bool NumberInUse(int16_t number) const;

  std::string folder_;
  UserRecord owner_;
  GroupDeletionRule rule_;
  ItemList groups_;
  std::vector<GroupMember> members_;
  int16_t lastGroupNumber_ = 0;
  std::vector<int32_t> memberNumbers_;
};

}  // namespace qor
