#include "main/unread_post_check.h"

#include <vector>

#include "boards/bbs/board_store.h"
#include "boards/bbs/read_mark_bitmap.h"
#include "framework/list_record.h"
#include "platform/paths.h"

namespace qor {

bool UnreadPostCheck::CheckBoardUnread(const std::string& board) const {
  const std::string folder = JoinPath(netDir_, "bbs") + (board.empty() ? "" : "/" + board);
  const std::string list = JoinPath(folder, kPostListName);
  if (!FileExists(list)) return false;
  if (notices_.IsBroken(list, ListRecord::kSize, RecordLengthRule::kMessageLineBreak)) return false;
  ReadMarkBitmap marks;
  marks.Load(JoinPath(folder, ReadMarkFileName(user_)));  // without the file nothing is read
  bool unread = false;
  // A length that changes between the two looks leaves a partial record, which is not read.
  ReadRecordFile(list, ListRecord::kSize, RecordLengthRule::kNone,
                 [&](std::string_view record, int64_t offset) {
                   unread = !IsPostRead(marks, ListRecord(record, offset).numberB);
                   return !unread;
                 });
  return unread;
}

bool UnreadPostCheck::CheckUnreadPosts() const {
  if (CheckBoardUnread("")) return true;
  const std::string boards = JoinPath(JoinPath(netDir_, "bbs"), kBoardListName);
  if (!FileExists(boards) ||
      notices_.IsBroken(boards, ListRecord::kSize, RecordLengthRule::kMessageLineBreak)) {
    return false;
  }
  std::vector<int> numbers;
  ReadRecordFile(boards, ListRecord::kSize, RecordLengthRule::kNone,
                 [&](std::string_view record, int64_t offset) {
                   numbers.push_back(ListRecord(record, offset).numberA);
                   return true;
                 });
  for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
    const std::string board = UserFolderText(*it);
    if (!board.empty() && CheckBoardUnread(board)) return true;
  }
  return false;
}

}  // namespace qor
