#include "main/user_list_box.h"

#include "platform/file_replacement.h"

namespace qor {

int FillUserListBox(const UserList& users, EditableRowModel& box, UserListBoxMode mode) {
  box.ResetContent();
  const auto add = [&](int index) {
    box.AddRow(QString::fromStdString(users.GetAt(index).GetName()), index);
  };
  if (mode == UserListBoxMode::kUnselected) {
    for (int i = 0; i < users.GetSize(); ++i) {
      if (users.GetAt(i).selected == 0) add(i);
    }
    return box.rowCount();
  }
  for (int order = 1;; ++order) {
    int found = -1;
    for (int i = 0; i < users.GetSize() && found < 0; ++i) {
      const UserRecord& user = users.GetAt(i);
      if (user.selected == 1 && user.selectionOrder == order) found = i;
    }
    if (found < 0) break;
    add(found);
  }
  return box.rowCount();
}

int MarkSelectionOrder(UserList& all, const UserList& shown) {
  int order = 1;
  for (int s = 0; s < shown.GetSize(); ++s) {
    for (int i = 0; i < all.GetSize(); ++i) {
      UserRecord& user = all.GetAt(i);
      // A user named twice keeps its first place; renumbering it would leave a gap that
      // ends the shown list at its start.
      if (user.selected == 1 || user.userNumber != shown.GetAt(s).userNumber) continue;
      user.selected = 1;
      user.selectionOrder = order++;
      break;
    }
  }
  return shown.GetSize();
}

bool SaveUserListInBoxOrder(const UserList& users, const std::string& path, const EditableRowModel& box) {
  std::string bytes;
  for (const EditableRowModel::Row& row : box.Rows()) {
    if (row.data < 0 || row.data >= users.GetSize()) continue;
    // The records came from the user directory, so each has its CP932 form.
    if (const auto packed = users.GetAt(row.data).Pack()) bytes += *packed;
  }
  return ReplaceFileWhole(path, bytes, MissingFolder::kCreate);
}

}  // namespace qor
