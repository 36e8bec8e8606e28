/*
 * Joins the users of the network folder with the file times of their login markers, Rows doing so
 * through a temporary list that Load fills.
 */
#include "main/connection_list.h"

#include <ctime>

#include "framework/network_file.h"
#include "framework/user_list.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

namespace qor {

int ConnectionList::Load(const std::string& netDir) {
  // A second Load replaces the earlier entries instead of adding to them.
  RemoveAll();
  UserList users;
  users.LoadUserList(NetworkFilePath(netDir, NetworkFile::kUserDirectory), true);
  for (int i = 0; i < users.GetSize(); ++i) {
    const UserRecord& user = users.GetAt(i);
    // The login time is not in the user record: it is the write time of the marker in the user's
    // own folder.
    const std::time_t written = static_cast<std::time_t>(FileLastWriteTime(
        NetworkFilePath(UserFolderPath(netDir, user.folderText), NetworkFile::kLoginMarker)));
    std::tm local{};
    localtime_r(&written, &local);
    // The text needs 11 characters and a terminator, as in "03/05 14:07".
    char when[32];
    std::strftime(when, sizeof when, "%m/%d %H:%M", &local);
    Add({user.GetName(), when});
  }
  return GetSize();
}

std::vector<std::string> ConnectionList::Rows(const std::string& netDir) {
  ConnectionList list;
  list.Load(netDir);
  std::vector<std::string> rows;
  for (int i = 0; i < list.GetSize(); ++i) {
    rows.push_back(list.GetAt(i).name + "\t" + list.GetAt(i).loginTime);
  }
  return rows;
}

}  // namespace qor
