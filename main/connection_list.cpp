#include "main/connection_list.h"

#include <ctime>

#include "framework/network_file.h"
#include "framework/user_list.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

namespace qor {

std::vector<std::string> ConnectionList::Rows(const std::string& netDir) {
  UserList users;
  users.LoadUserList(NetworkFilePath(netDir, NetworkFile::kUserDirectory), true);
  std::vector<std::string> rows;
  for (int i = 0; i < users.GetSize(); ++i) {
    const UserRecord& user = users.GetAt(i);
    const std::time_t written = static_cast<std::time_t>(
        FileLastWriteTime(NetworkFilePath(UserFolderPath(netDir, user.folderText), NetworkFile::kLoginMarker)));
    std::tm local{};
    localtime_r(&written, &local);
    char when[32];
    std::strftime(when, sizeof when, "%m/%d %H:%M", &local);
    rows.push_back(user.GetName() + "\t" + when);
  }
  return rows;
}

}  // namespace qor
