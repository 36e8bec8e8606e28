#include "framework/user_list.h"

#include "framework/network_file.h"
#include "framework/record_file.h"
#include "platform/paths.h"

namespace qor {
namespace {

// A folder text that is not three digits names no folder, so its user is not logged in.
bool IsLoggedIn(const std::string& listFolder, const std::string& folderText) {
  const std::string userFolder = UserFolderPath(listFolder, folderText);
  return !userFolder.empty() && FileExists(NetworkFilePath(userFolder, NetworkFile::kLoginMarker));
}

}  // namespace

int UserList::LoadUserList(const std::string& listPath, bool loggedInOnly) {
  RemoveAll();
  path = listPath;
  folder = FolderOf(listPath);
  const int read = ReadRecordFile(
      listPath, UserRecord::kSize, kMostUserRecords, RecordLengthRule::kMessageLineBreak,
      [&](std::string_view record, int64_t) {
        UserRecord user(record);
        if (!loggedInOnly || IsLoggedIn(folder, user.folderText)) Add(std::move(user));
        return true;
      },
      &lastWriteTime);
  return read < 0 ? -1 : GetSize();
}

}  // namespace qor
