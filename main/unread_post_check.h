#pragma once

#include <string>

#include "main/broken_list_notices.h"

// The heartbeat's look for unread board posts: the post lists with the user's read marks,
// as the board viewer loads them, without its daily purge.
namespace qor {

class UnreadPostCheck {
 public:
  // netDir: the network folder; user: the three-digit user text.
  UnreadPostCheck(std::string netDir, std::string user, BrokenListNotices& notices)
      : netDir_(std::move(netDir)), user_(std::move(user)), notices_(notices) {}

  // The main board first, then the boards of bbsttl.qor from the last to the first; true
  // at the first that has an unread post.
  bool CheckUnreadPosts() const;
  // board: "" for the main board (NetDir/bbs), else its folder text under it. True when a
  // post of its bbslst.qor is not marked read; a broken list has no posts.
  bool CheckBoardUnread(const std::string& board) const;

 private:
  std::string netDir_;
  std::string user_;
  BrokenListNotices& notices_;
};

}  // namespace qor
