/*
 * Works out which of update and delete a user gets on a post, from the post's author number, the
 * user text and the size of the post's reader log.
 */
#include "boards/bbs/post_rights.h"

#include "boards/bbs/read_mark_bitmap.h"
#include "boards/bbs/reader_record.h"
#include "platform/paths.h"
#include "platform/file_stamp.h"

namespace qor {
namespace {

constexpr char kBoardAdministratorText[] = "000";

}  // namespace

PostRights PostRights::For(const ListRecord& post, int ownNumber, const std::string& userText,
                           const std::string& boardFolder) {
  PostRights rights;
  if (post.peerNumber != ownNumber) {
    rights.remove = IsBoardAdministrator(userText);
    return rights;
  }
  rights.remove = true;
  const FileStamp log = FileStamp::OfPath(JoinPath(boardFolder, ReaderLogName(post.numberA)));
  // Size stands in for the entry count: 32 bytes is one reader, while 64 bytes, a second reader,
  // ends the right to update.
  rights.update = log.exists && log.size == ReaderRecord::kSize;
  return rights;
}

bool IsBoardAdministrator(const std::string& userText) { return userText == kBoardAdministratorText; }

}  // namespace qor
