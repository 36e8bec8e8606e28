#pragma once

#include <map>
#include <string>
#include <vector>

#include "main/broken_list_notices.h"
#include "platform/file_stamp.h"
#include "platform/held_folder.h"

// The heartbeat's look for unread board posts: the post lists with the user's read marks,
// as the board viewer loads them, without its daily purge. A board whose post list and read
// marks are as they were at its last look keeps its answer, so that a check with nothing
// changed costs a status call a file and reads nothing over the share.
namespace qor {

class UnreadPostCheck {
 public:
  // netDir: the network folder; user: the three-digit user text.
  UnreadPostCheck(std::string netDir, std::string user, BrokenListNotices& notices)
      : netDir_(std::move(netDir)), user_(std::move(user)), notices_(notices) {}

  // The main board first, then the boards of bbsttl.qor from the last to the first; true
  // at the first that has an unread post.
  bool CheckUnreadPosts();
  // board: "" for the main board (NetDir/bbs), else its folder text under it. True when a
  // post of its bbslst.qor is not marked read; a broken list has no posts.
  bool CheckBoardUnread(const std::string& board);

 private:
  struct BoardLook {
    FileStamp list;
    FileStamp marks;
    bool unread = false;
  };

  // The board list's numbers A, read again only when the list changed.
  const std::vector<int>& BoardNumbers();
  // The board's folder, held for the looks at its files.
  HeldFolder& Folder(const std::string& board);

  std::string netDir_;
  std::string user_;
  BrokenListNotices& notices_;
  std::map<std::string, BoardLook> looks_;  // by board text, of settled files only
  std::map<std::string, HeldFolder> folders_;  // by board text; dropped when the list changes
  FileStamp boardList_;
  std::vector<int> boardNumbers_;
};

}  // namespace qor
