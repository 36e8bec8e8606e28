#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/user_list.h"
#include "framework/user_record.h"

namespace qor {

// The users a sender's recipient list (CUserListBox) offers, in the order of the user
// directory: row i shows user i and carries its user number as item data. The message
// sender offers the users who are logged in, the telephone memo sender every user.
class RecipientCandidates {
 public:
  // Reads the user directory without its length check: whole 64-byte records until a read
  // returns less; a missing or unreadable file gives no users and no message. With
  // loggedInOnly, a user whose folder holds no login.qor is left out. Returns the count.
  int Load(const std::string& userDirectoryPath, bool loggedInOnly);

  // True when the user's folder beside netDir holds login.qor.
  static bool IsLoggedIn(const std::string& netDir, const UserRecord& user);

  int Count() const { return users_.GetSize(); }
  const UserRecord& At(int row) const { return users_.GetAt(row); }
  const UserList& Users() const { return users_; }

  // The first row after start whose user number is number; when none and start >= 0, the
  // search goes on from the first row up to and including start. -1 when no row has it.
  int FindItemByData(int start, int32_t number) const;

  // The rows to select so that exactly the users of numbers are selected, ascending; a
  // number without a row is skipped. A group's members and a preselected user come here.
  std::vector<int> SelectItemsByData(const std::vector<int32_t>& numbers) const;

  // The users of the given rows in ascending row order; rows outside the list are skipped.
  std::vector<UserRecord> UsersAt(std::vector<int> rows) const;

  // The given rows, ascending, without those whose user number is one of numbers.
  std::vector<int> RowsWithout(std::vector<int> rows, const std::vector<int32_t>& numbers) const;

 private:
  UserList users_;
};

}  // namespace qor
