#pragma once

#include <string>

#include "framework/list_record.h"

namespace qor {

// What the viewer lets its user do with the shown post. The author deletes his own posts
// and updates one that only he has read (its reader log holds his one 32-byte entry); the
// board administrator (user text "000") deletes any post.
struct PostRights {
  bool update = false;
  bool remove = false;

  static PostRights For(const ListRecord& post, int ownNumber, const std::string& userText,
                        const std::string& boardFolder);
};

// The board administrator's folder (user text "000"): deletes any post, and its tool bar has
// no post, update or mail button.
bool IsBoardAdministrator(const std::string& userText);

}  // namespace qor
