#include "main/unread_post_check.h"

#include "boards/bbs/board_store.h"
#include "boards/bbs/read_mark_bitmap.h"
#include "framework/list_record.h"
#include "framework/network_file.h"
#include "platform/paths.h"

namespace qor {

HeldFolder& UnreadPostCheck::Folder(const std::string& board) {
  auto found = folders_.find(board);
  if (found == folders_.end()) {
    // Checked every tick: a read mark file that is not there must cost no more than one look.
    found = folders_
                .emplace(board, HeldFolder(NetworkFilePath(netDir_, NetworkFile::kBoardFolder) +
                                               (board.empty() ? "" : "/" + board),
                                           HeldFolder::Recheck::kOnMissEveryMinute))
                .first;
  }
  return found->second;
}

bool UnreadPostCheck::CheckBoardUnread(const std::string& board) {
  HeldFolder& folder = Folder(board);
  const std::string marksName = ReadMarkFileName(user_);
  // Both stamps before the reads: a change during them shows at the next look.
  BoardLook look{folder.Stamp(kPostListName), folder.Stamp(marksName)};
  const auto known = looks_.find(board);
  if (known != looks_.end() && known->second.list == look.list &&
      known->second.marks == look.marks) {
    return known->second.unread;
  }
  if (known != looks_.end()) looks_.erase(known);
  if (!look.list.exists) return false;
  const std::string list = JoinPath(folder.Path(), kPostListName);
  if (!notices_.IsBroken(list, ListRecord::kSize, kMostNumberedRecords,
                         RecordLengthRule::kMessageLineBreak)) {
    ReadMarkBitmap marks;
    marks.Load(JoinPath(folder.Path(), marksName));  // without the file nothing is read
    // A length that changes between the two looks leaves a partial record, which is not read.
    ReadRecordFile(list, ListRecord::kSize, kMostNumberedRecords, RecordLengthRule::kNone,
                   [&](std::string_view record, int64_t offset) {
                     look.unread = !IsPostRead(marks, ListRecord(record, offset).numberB);
                     return !look.unread;
                   });
  }
  if (look.list.Settled() && (!look.marks.exists || look.marks.Settled())) looks_[board] = look;
  return look.unread;
}

const std::vector<int>& UnreadPostCheck::BoardNumbers() {
  HeldFolder& mainBoard = Folder("");
  const FileStamp stamp = mainBoard.Stamp(kBoardListName);
  if (stamp == boardList_ && (!stamp.exists || stamp.Settled())) return boardNumbers_;
  const std::string boards = JoinPath(mainBoard.Path(), kBoardListName);
  boardList_ = stamp;
  boardNumbers_.clear();
  // A board deleted or made again changes the list: its folder is opened anew.
  std::erase_if(folders_, [](const auto& held) { return !held.first.empty(); });
  if (!stamp.exists ||
      notices_.IsBroken(boards, ListRecord::kSize, kMostNumberedRecords,
                        RecordLengthRule::kMessageLineBreak)) {
    return boardNumbers_;
  }
  ReadRecordFile(boards, ListRecord::kSize, kMostNumberedRecords, RecordLengthRule::kNone,
                 [&](std::string_view record, int64_t offset) {
                   boardNumbers_.push_back(ListRecord(record, offset).numberA);
                   return true;
                 });
  return boardNumbers_;
}

bool UnreadPostCheck::CheckUnreadPosts() {
  if (CheckBoardUnread("")) return true;
  const std::vector<int>& numbers = BoardNumbers();
  for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
    const std::string board = UserFolderText(*it);
    if (!board.empty() && CheckBoardUnread(board)) return true;
  }
  return false;
}

}  // namespace qor
