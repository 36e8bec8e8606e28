#include "boards/bbs/post_rights.h"

#include <filesystem>

#include "boards/bbs/read_mark_bitmap.h"
#include "boards/bbs/reader_record.h"
#include "platform/paths.h"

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
  std::error_code error;
  const auto size =
      std::filesystem::file_size(JoinPath(boardFolder, ReaderLogName(post.numberA)), error);
  rights.update = !error && size == ReaderRecord::kSize;
  return rights;
}

bool IsBoardAdministrator(const std::string& userText) { return userText == kBoardAdministratorText; }

}  // namespace qor
