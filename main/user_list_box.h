#pragma once

#include <string>

#include "framework/user_list.h"
#include "main/editable_row_model.h"

// A UserList in an editable list box: each row shows a display name and carries the user's
// index in the list. The board's displayed users (regist.qor of a user folder) are kept in
// the order of their list box.
namespace qor {

enum class UserListBoxMode { kUnselected = 0, kSelected = 1 };

// kUnselected: the users without the selection flag, in list order; kSelected: the flagged
// users in selection order (1, 2, … up to the first order nobody has). The number of rows.
int FillUserListBox(const UserList& users, EditableRowModel& box, UserListBoxMode mode);

// Flags each user of all that shown names (first match by number not flagged yet), numbered
// in the order of shown; users of shown that all lacks, or names again, are dropped. The
// size of shown.
int MarkSelectionOrder(UserList& all, const UserList& shown);

// Rewrites path with the users that the rows point to, in row order. False when the file
// could not be created or not all was written.
bool SaveUserListInBoxOrder(const UserList& users, const std::string& path, const EditableRowModel& box);

}  // namespace qor
