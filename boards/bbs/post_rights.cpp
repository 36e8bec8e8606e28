#include "boards/bbs/post_rights.h"

#include <sys/stat.h>

#include "boards/bbs/read_mark_bitmap.h"
#include "boards/bbs/reader_record.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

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
  struct stat st;
  rights.update = StatPath(JoinPath(boardFolder, ReaderLogName(post.numberA)), &st) &&
                  S_ISREG(st.st_mode) && st.st_size == ReaderRecord::kSize;
  return rights;
}

bool IsBoardAdministrator(const std::string& userText) { return userText == kBoardAdministratorText; }

}  // namespace qor
