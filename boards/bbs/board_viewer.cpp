/*
 * Holds what a board window shows, apart from its widgets: the board list, the posts of one board
 * and the post opened from them. LoadBoards comes first, SelectBoard or NextUnreadRow then fills
 * the post list through LoadBoard, and ShowPost reads the body, attachments and rights of one
 * record. The post list may start with its newest posts alone, so steps that need it complete call
 * ReadWhole and check the result. The stamp taken at loading tells later whether the list file has
 * changed.
 */
#include "boards/bbs/board_viewer.h"

#include "boards/bbs/board_store.h"
#include "boards/bbs/post_compaction.h"
#include "boards/bbs/read_mark_bitmap.h"
#include "boards/bbs/reader_list.h"
#include "boards/bbs/unread_post_search.h"
#include "framework/user_list.h"
#include "messaging/common/item_store.h"
#include "platform/paths.h"

namespace qor {
namespace {

constexpr const char* kColumnTitles[kPostColumnCount] = {"状態", "番号", "登録日時", "登録者",
                                                         "タイトル"};
constexpr char kUnreadText[] = "未読";

}  // namespace

BoardViewer::BoardViewer(ConnectArgs args, UserRecord own)
    : args_(std::move(args)), own_(std::move(own)) {}

int BoardViewer::LoadBoards() { return LoadBoardList(boards_, args_.boardListPath); }

void BoardViewer::SelectBoard(int index) {
  // Reads the newest kFirstRows posts at first; listGone_ is called when the older ones can no
  // longer be read from the same form of the file.
  LoadBoard(index, {kFirstRows, listGone_});
}

void BoardViewer::LoadBoard(int index, const PostListTail& tail) {
  // An index out of range selects board 0, whose folder is the root itself. With no boards loaded
  // the number is 0 too, so GetAt is never called on an empty list.
  if (index < 0 || index >= boards_.GetSize()) index = 0;
  boardIndex_ = index;
  boardNumber_ = boards_.GetSize() > 0 ? boards_.GetAt(index).numberA : 0;
  folder_ = BoardFolder(args_.boardFolder, boardNumber_);
  // The stamp of the form read, which the older posts' reading checks too.
  LoadPostList(posts_, JoinPath(folder_, kPostListName), args_.userNumberText, tail, &listStamp_);
  listFolder_ = HeldFolder(folder_);
  // The shown record is an index into the list just replaced, so it must not outlive it.
  ForgetPost();
}

void BoardViewer::ForgetPost() {
  // -1 marks that no post is shown; PrintHeader tests for it.
  shownRecord_ = -1;
  postNumber_ = 0;
  authorNumber_ = 0;
  rights_ = {};
  attachments_ = {};
  body_ = {};
  expiryLabel_ = kExpiryLabelText;
}

int BoardViewer::NextBoardIndex() const {
  const int count = boards_.GetSize();
  return count == 0 ? 0 : (boardIndex_ + 1) % count;
}

int BoardViewer::PreviousBoardIndex() const {
  const int count = boards_.GetSize();
  // Adding count first keeps the remainder from going negative: with 5 boards, index 0 gives (0 +
  // 5 - 1) % 5 = 4, the last board.
  return count == 0 ? 0 : (boardIndex_ + count - 1) % count;
}

char BoardViewer::RowFlag(const ListRecord& post) {
  return post.type == 1 || post.type == kPostTypeImportant ? '1' : '0';
}

std::string BoardViewer::CellText(const ListRecord& post, int column) {
  switch (column) {
    case 0: return post.GetStateText();
    case 1: return std::to_string(post.numberA);
    case 2: return post.GetDateText();
    case 3: return post.GetPeerName();
    case 4: return post.GetTitle();
    default: return {};
  }
}

const char* BoardViewer::ColumnTitle(int column) {
  return column >= 0 && column < kPostColumnCount ? kColumnTitles[column] : "";
}

std::string BoardViewer::StatusText() const {
  return "掲示板 " + std::to_string(boards_.GetSize()) + "　掲示数 " +
         std::to_string(posts_.GetSize());
}

bool BoardViewer::ShowPost(int record) {
  if (record < 0 || record >= posts_.GetSize()) return false;
  // GetAt comes before the PartLost test because asking for an older post may be what reads the
  // older part and finds it gone.
  ListRecord& post = posts_.GetAt(record);
  // A post of a list whose older part is gone is blank: the board is loaded anew first.
  if (posts_.PartLost()) return false;
  shownRecord_ = record;
  postNumber_ = post.numberA;
  attachments_ = {};
  // A missing list shows no attachments.
  attachments_.LoadAttachmentList(ItemFilePath(folder_, ItemFile::kReceivedAttachments, postNumber_));
  body_ = ReadBodyText(JoinPath(folder_, PostBodyName(postNumber_)), post.type);
  expiryLabel_ = std::string(kExpiryLabelText) + post.GetExpiryText();
  // A failed marking keeps the post unread, so that its row and the next load agree.
  if (post.GetStateText() == kUnreadText) MarkPostRead(post, kPostStateRead, folder_, args_.userNumberText);
  authorNumber_ = post.peerNumber;
  rights_ = PostRights::For(post, own_.userNumber, args_.userNumberText, folder_);
  return true;
}

std::vector<std::string> BoardViewer::AttachmentRows() const {
  std::vector<std::string> rows;
  for (int i = 0; i < attachments_.GetSize(); ++i) {
    const AttachmentRecord& entry = attachments_.GetAt(i);
    rows.push_back(showTitles_ ? entry.GetDisplayName() : entry.GetSourcePath());
  }
  return rows;
}

// Looks through the shown list first, then the other lists, and returns the row or -1. When
// boardLoaded comes back true the post list was replaced, and the caller's rows and rowRecords no
// longer describe it.
int BoardViewer::NextUnreadRow(int currentRow, bool* boardLoaded, const std::vector<int>& rowRecords) {
  if (boardLoaded) *boardLoaded = false;
  if (!posts_.ReadWhole()) {
    // The shown list changed since it was shown: it is loaded anew and searched as a board
    // moved to is, from its bottom row.
    LoadBoard(boardIndex_, {});
    if (boardLoaded) *boardLoaded = true;
    if (const int row = FindUnreadRow(posts_, RowCount() - 1); row >= 0) return row;
  } else if (const int row = FindUnreadRow(posts_, currentRow, rowRecords); row >= 0) {
    return row;
  }
  std::vector<std::string> lists;
  // The paths stand in the order of boards_, so the position found below serves directly as a
  // board index.
  for (int i = 0; i < boards_.GetSize(); ++i) {
    lists.push_back(JoinPath(BoardFolder(args_.boardFolder, boards_.GetAt(i).numberA), kPostListName));
  }
  const int board = FindBoardWithUnread(lists, boardIndex_, args_.userNumberText);
  // boardLoaded may already be true here: the reload above replaces the list even when no unread
  // post turns up.
  if (board < 0) return -1;
  // Read whole: the search starts at the oldest post.
  LoadBoard(board, {});
  if (boardLoaded) *boardLoaded = true;
  return FindUnreadRow(posts_, RowCount() - 1);
}

// Finds a post again by both numbers and its author, since its index can differ after a reload. -1
// also means that the older posts could not be read.
int BoardViewer::FindRecord(const ListRecord& post) const {
  if (!posts_.ReadWhole()) return -1;
  for (int i = 0; i < posts_.GetSize(); ++i) {
    const ListRecord& candidate = posts_.GetAt(i);
    if (candidate.numberA == post.numberA && candidate.numberB == post.numberB &&
        candidate.peerNumber == post.peerNumber) {
      return i;
    }
  }
  return -1;
}

bool BoardViewer::DeleteRecord(int record) {
  // The rows left after the deletion are the list as it was, so its older part is read
  // first, while that form of the file still stands.
  if (record < 0 || record >= posts_.GetSize() || !posts_.ReadWhole()) return false;
  if (!DeletePost(posts_, record)) return false;
  // The deletion changes the list file itself. Without a new stamp HasListFileChanged would report
  // it as a change.
  listStamp_ = listFolder_.Stamp(kPostListName);
  // Indexes behind the deleted record may have shifted, so the shown post is dropped whichever
  // record went.
  ForgetPost();
  return true;
}

bool BoardViewer::HasListFileChanged() const {
  // Before a board is selected a negative index means no change. A lost older part counts as a
  // change without comparing stamps.
  return boardIndex_ >= 0 && (posts_.PartLost() || listFolder_.Stamp(kPostListName) != listStamp_);
}

std::string BoardViewer::EntryLine(int callerWindow, const std::vector<std::string>& fields) const {
  return BuildConnectLine("QorABbs", args_.mainWindow, callerWindow, args_.userFolder, args_.iniName,
                          fields, args_.loginName);
}

std::string BoardViewer::NewPostLine(int callerWindow) const {
  // The fields are board number, 0 for a new post or 1 for an update, and post number: a new post
  // on board 3 gives 3, 0, 0, and updating its post 27 gives 3, 1, 27.
  return EntryLine(callerWindow, {std::to_string(boardNumber_), "0", "0"});
}

std::string BoardViewer::UpdatePostLine(int callerWindow) const {
  return EntryLine(callerWindow, {std::to_string(boardNumber_), "1", std::to_string(postNumber_)});
}

std::string BoardViewer::MailLine(int callerWindow) const {
  return BuildConnectLine("QorMail", args_.mainWindow, callerWindow, args_.userFolder, args_.iniName,
                          {"0", std::to_string(authorNumber_)}, args_.loginName);
}

std::string BoardViewer::ReaderLogPath() const { return JoinPath(folder_, ReaderLogName(postNumber_)); }

std::vector<std::string> BoardViewer::PrintHeader() const {
  const bool shown = shownRecord_ >= 0 && shownRecord_ < posts_.GetSize();
  // With no post shown a blank record stands in, so the header keeps its four lines; the date is
  // then left empty explicitly.
  const ListRecord post = shown ? posts_.GetAt(shownRecord_) : ListRecord();
  const std::string board = boardIndex_ >= 0 && boardIndex_ < boards_.GetSize()
                                ? boards_.GetAt(boardIndex_).GetTitle()
                                : std::string();
  return {"掲示板　：" + board, "登録日時：" + (shown ? post.GetDateText() : std::string()),
          "登録者　：" + post.GetPeerName(), "タイトル：" + post.GetTitle()};
}

std::vector<std::pair<std::string, std::string>> ReadStatusRows(const std::string& logPath,
                                                                const std::string& userListPath) {
  // Gives one row per user of the user list, in that list's order. A reader in the log who is not
  // in the user list gets no row.
  ReaderList readers;
  LoadReaderLog(readers, logPath);  // a bad length was told; every user then shows unread
  UserList users;
  users.LoadUserList(userListPath, false);
  std::vector<std::pair<std::string, std::string>> rows;
  for (int i = 0; i < users.GetSize(); ++i) {
    const UserRecord& user = users.GetAt(i);
    std::string when = kUnreadText;
    for (int r = 0; r < readers.GetSize(); ++r) {
      if (readers.GetAt(r).userNumber == user.userNumber) {
        when = readers.GetAt(r).GetReadTimeText();
        // The first log entry of a user counts; later ones for the same number are ignored.
        break;
      }
    }
    rows.emplace_back(user.GetName(), when);
  }
  return rows;
}

}  // namespace qor
