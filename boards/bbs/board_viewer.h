#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "boards/bbs/board_store.h"
#include "boards/bbs/post_rights.h"
#include "framework/attachment_list.h"
#include "framework/body_text.h"
#include "framework/connect_args.h"
#include "framework/item_list.h"
#include "framework/user_record.h"
#include "platform/file_stamp.h"
#include "platform/held_folder.h"

// The board viewer without its window: the boards, the shown board's posts newest first, the
// shown post with its body, attachments and rights, the commands' command lines, and the
// printout's header. Rows count from the top: row 0 is the newest post.
namespace qor {

inline constexpr char kBoardCaption[] = "ＭＯＲＵＫＡ　掲示板";
inline constexpr char kNoUnreadMessage[] = "掲示板に未読はありません";
inline constexpr char kDeleteQuestion[] = "削除しますか？";
inline constexpr char kExpiryLabelText[] = "有効期限：";
inline constexpr int kPostColumnCount = 5;

class BoardViewer {
 public:
  BoardViewer(ConnectArgs args, UserRecord own);

  // OnNewDocument: the board list (its message when it has a wrong length).
  int LoadBoards();
  const ItemList& Boards() const { return boards_; }
  const ItemList& Posts() const { return posts_; }

  // OnBoardSelChange: loads the board at that index of the board list (its daily purge runs
  // first) and forgets the shown post. Of a long list only the rows a window shows first
  // are read at once, the others when they are first asked for (see OnListGone).
  void SelectBoard(int index);
  // The newest posts read at a board's loading: more rows than the post list's fixed height
  // shows in any font.
  static constexpr int kFirstRows = 128;
  // Told, from within whatever read the posts, when the older posts read after the loading
  // are gone from the file (another program changed it): they show blank and
  // HasListFileChanged holds, so that the window loads the board anew once that read is over.
  // Set before the loads it is told of.
  void OnListGone(std::function<void()> told) { listGone_ = std::move(told); }
  int ShownBoardIndex() const { return boardIndex_; }
  int ShownBoardNumber() const { return boardNumber_; }
  // "次" and "前": the neighbouring index, round at either end.
  int NextBoardIndex() const;
  int PreviousBoardIndex() const;

  int RowCount() const { return posts_.GetSize(); }
  int RecordOfRow(int row) const { return posts_.GetSize() - 1 - row; }
  // The row's colour flag: '1' for a post of type 1 or 3 (drawn red), else '0'.
  static char RowFlag(const ListRecord& post);
  // Column 0 is the state word ("未読" while unread), the others 番号, 登録日時, 登録者, タイトル.
  static std::string CellText(const ListRecord& post, int column);
  static const char* ColumnTitle(int column);
  // "掲示板 %d　掲示数 %d": the boards with board 0, the shown board's posts.
  std::string StatusText() const;

  // ShowPost: the post of the record index with its attachments and body; an unread post is
  // marked read (the row stays unread when the marking failed). False for no such record.
  bool ShowPost(int record);
  int ShownPostNumber() const { return postNumber_; }
  const PostRights& Rights() const { return rights_; }
  const AttachmentList& Attachments() const { return attachments_; }
  const BodyText& Body() const { return body_; }
  // "有効期限：" and the expiry date, empty behind the colon without one.
  std::string ExpiryLabel() const { return expiryLabel_; }
  // The attachment box's rows: titles (display names) when the flag is on, else source paths.
  std::vector<std::string> AttachmentRows() const;
  void ToggleAttachmentDisplay() { showTitles_ = !showTitles_; }

  // OnNextUnread. The row found on the shown board, or, after moving to the first other board
  // that has an unread post (SelectBoard), the row there; -1 when no board has one (the shown
  // board and its rows stay as they were). boardLoaded tells whether a board was loaded, which
  // may be the shown one read anew. rowRecords: the shown board's rows as shown (see
  // FindUnreadRow), which currentRow and a row found there count in; a loaded board's rows are
  // newest first.
  int NextUnreadRow(int currentRow, bool* boardLoaded = nullptr, const std::vector<int>& rowRecords = {});

  // The record index of that post (number A, number B and author) in the shown list, or -1.
  int FindRecord(const ListRecord& post) const;
  // OnDeletePost after the question: DeletePost of the record, which tells its failures. On
  // success the shown post is forgotten and the delete right is gone.
  bool DeleteRecord(int record);

  // The shown board's list file changed since it was loaded (time at full resolution, size,
  // file), or its older posts could not be read as they were; a list that failed to load is
  // loaded again only once it changed.
  bool HasListFileChanged() const;
  void ReloadBoard() { SelectBoard(boardIndex_); }

  // The command lines of 登録, 更新 and メール, with this viewer's frame as the caller.
  std::string NewPostLine(int callerWindow) const;
  std::string UpdatePostLine(int callerWindow) const;
  std::string MailLine(int callerWindow) const;

  // The reader log of the shown post, for the read-status dialog.
  std::string ReaderLogPath() const;
  // The printout's four header lines of the shown post.
  std::vector<std::string> PrintHeader() const;

  const ConnectArgs& Args() const { return args_; }

 private:
  void LoadBoard(int index, const PostListTail& tail);
  void ForgetPost();
  std::string EntryLine(int callerWindow, const std::vector<std::string>& fields) const;

  ConnectArgs args_;
  UserRecord own_;
  ItemList boards_;
  ItemList posts_;
  int boardIndex_ = -1;
  int boardNumber_ = 0;
  std::string folder_;
  FileStamp listStamp_;  // of the list file when it was loaded
  std::function<void()> listGone_;
  // The board's folder, held for the list's stamp asked at every poll.
  mutable HeldFolder listFolder_{std::string()};
  int shownRecord_ = -1;
  int postNumber_ = 0;
  int authorNumber_ = 0;
  PostRights rights_;
  AttachmentList attachments_;
  BodyText body_;
  std::string expiryLabel_ = kExpiryLabelText;
  bool showTitles_ = true;
};

// The read-status dialog's rows: every user of the directory in file order with the time of
// his first reading from the reader log, or "未読".
std::vector<std::pair<std::string, std::string>> ReadStatusRows(const std::string& logPath,
                                                                const std::string& userListPath);

}  // namespace qor
