#pragma once

#include <string>

#include "framework/user_list.h"
#include "main/editable_row_model.h"

// Page 行先's choice of the users the whereabouts board shows, in board order: regist.qor of
// the user folder, 64-byte records copied from the user directory.
namespace qor {

class DisplayedUsers {
 public:
  // Fills 登録者一覧 with the registered users not shown and 表示一覧 with the shown ones.
  void Load(const std::string& netDir, const std::string& folderText);
  // Rewrites the file in the order of 表示一覧; false when it could not be written. Without
  // a readable user directory the file stays as it was.
  bool Save() const;

  EditableRowModel& Registered() { return registered_; }
  EditableRowModel& Shown() { return shown_; }
  const std::string& Path() const { return path_; }

 private:
  UserList all_;
  EditableRowModel registered_;
  EditableRowModel shown_;
  std::string path_;
  bool directoryRead_ = false;
};

}  // namespace qor
