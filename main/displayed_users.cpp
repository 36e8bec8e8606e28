#include "main/displayed_users.h"

#include "framework/network_file.h"
#include "main/user_list_box.h"
#include "platform/paths.h"

namespace qor {

void DisplayedUsers::Load(const std::string& netDir, const std::string& folderText) {
  directoryRead_ = all_.LoadUserList(NetworkFilePath(netDir, NetworkFile::kUserDirectory), false) >= 0;
  const std::string folder = UserFolderPath(netDir, folderText);
  path_ = folder.empty() ? std::string() : NetworkFilePath(folder, NetworkFile::kShownUsers);
  UserList shown;
  if (!path_.empty()) shown.LoadUserList(path_, false);
  MarkSelectionOrder(all_, shown);
  FillUserListBox(all_, registered_, UserListBoxMode::kUnselected);
  FillUserListBox(all_, shown_, UserListBoxMode::kSelected);
}

bool DisplayedUsers::Save() const {
  // Without a user folder there is nowhere to keep the choice (an empty settings path).
  if (path_.empty()) return true;
  // A user directory that could not be read (held, or of the wrong length) left both lists
  // empty: rewriting the file from them would drop every user the board shows.
  if (!directoryRead_) return true;
  return SaveUserListInBoxOrder(all_, path_, shown_);
}

}  // namespace qor
