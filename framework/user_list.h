#pragma once

#include <cstdint>
#include <string>

#include "framework/record_array.h"
#include "framework/user_record.h"

namespace qor {

// The users of a regist.qor (the user directory, a board's member list, ...).
class UserList : public RecordArray<UserRecord> {
 public:
  // Loads path under the record-file rule (line-break message). With loggedInOnly, a user
  // whose folder beside the list holds no login.qor is skipped. Returns the number of users
  // loaded, or -1 (the list is then empty).
  int LoadUserList(const std::string& path, bool loggedInOnly);

  std::string folder;         // folder of the list file
  std::string path;           // the list file
  int64_t lastWriteTime = 0;  // at loading
};

}  // namespace qor
