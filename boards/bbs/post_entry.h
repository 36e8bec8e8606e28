#pragma once

#include <string>
#include <vector>

#include "boards/bbs/post_expiry.h"
#include "framework/attachment_record.h"
#include "framework/connect_args.h"
#include "framework/user_record.h"
#include "messaging/common/window_poster.h"

namespace qor {

// The texts and choices of the post entry's form, as shown and as typed.
struct PostForm {
  std::string title;
  std::string year, month, day;  // expiry texts; "" when the post has none
  bool important = false;
  std::string body;  // UTF-8 with "\n" line ends
  // The attachments to write: for an update, first the kept ones (from their stored copies).
  std::vector<AttachmentRecord> attachments;
};

// The post entry of one board for its own user: what its window shows at the start, and
// "登録". The command line's mode 1 updates the post of its post number, 0 writes a new one.
class PostEntry {
 public:
  enum class Result {
    kWritten,  // the window closes
    kInvalid,  // the expiry was refused (told): the caret goes to field, the window stays
    kFailed,   // told by the writer: the window stays
  };
  struct Outcome {
    Result result = Result::kFailed;
    PostExpiry::Field field = PostExpiry::Field::kNone;
  };

  PostEntry(ConnectArgs args, UserRecord own);

  // The board's name from the board list, its folder and, in mode 1, the post.
  void InitialUpdate();
  // The post's title, expiry, importance, body and attachments into the form; a post that
  // is not in the list leaves the form empty. False then.
  bool LoadPostForUpdate();

  bool IsUpdate() const { return args_.postMode == 1; }
  const std::string& BoardName() const { return boardName_; }
  const std::string& BoardFolder() const { return boardFolder_; }
  const PostForm& Form() const { return form_; }

  // Checks the expiry and writes the post; an update is told to the caller's window
  // (WM_RELOAD_POST). attachmentsChanged: an update rewrites its attachments.
  Outcome RegisterPost(const PostForm& form, bool attachmentsChanged, const WindowPoster& post);

 private:
  ConnectArgs args_;
  UserRecord own_;
  std::string boardName_;
  std::string boardFolder_;
  PostForm form_;
};

}  // namespace qor
