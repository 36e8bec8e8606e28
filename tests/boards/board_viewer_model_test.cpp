/*
 * Checks how the viewer finds the next unread post, first among the rows of the shown board and
 * then across the other boards, and who may update or remove a post. The search tests write real
 * post lists and mark files for user 012, because the board search reads them from disk. The
 * rights test needs just a post record and the files that tell who has read it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boards/bbs/board_store.h"
#include "boards/bbs/post_rights.h"
#include "boards/bbs/read_mark_bitmap.h"
#include "boards/bbs/unread_post_search.h"
#include "boards/support/post_bytes.h"
#include "support/japan_clock.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::TempFolder;

std::string Post(int number, int author = 7) {
  return test::PostBytes(number, author, {30, 15, 9, 1, 3, 125, 2, 90, 0}, "post");
}

// Boards 0, 1 and 2 under NetDir/bbs, each with its posts and user 012's read marks.
class NextUnreadTest : public ::testing::Test {
 protected:
  // The board argument is empty for board 0 or a folder with its slash, such as 001/. Calling this
  // again for a board replaces its posts and marks.
  void WriteBoard(const std::string& board, const std::vector<int>& posts,
                  const std::vector<int>& read) {
    std::string list;
    for (int number : posts) list += Post(number);
    net_.Write("bbs/" + board + kPostListName, list);
    ReadMarkBitmap marks;
    for (int number : read) marks.Set(number);
    net_.Write("bbs/" + board + ReadMarkFileName("012"), marks.Bytes());
    const std::string path = net_ / ("bbs/" + board + kPostListName);
    // A board's index in lists_ is the order of its first write, so a rewritten board must not be
    // added twice.
    if (std::find(lists_.begin(), lists_.end(), path) == lists_.end()) lists_.push_back(path);
  }
  test::JapanClock clock_;
  TempFolder net_;
  std::vector<std::string> lists_;
};

TEST_F(NextUnreadTest, RowsAreSearchedUpwardsFromTheCurrentThenFromTheBottom) {
  WriteBoard("", {1, 2, 3, 4, 5}, {1, 3, 5});  // rows: 5 4 3 2 1
  ItemList posts;
  ASSERT_EQ(LoadPostList(posts, lists_[0], "012"), 1);
  struct Case {
    int current, found;
  };
  // Posts 4 and 2 are unread, in rows 1 and 3. The current row counts too: row 1 finds itself, row
  // 2 moves up to 1, and row 0 wraps to the bottom and stops at 3. With no current row, -1, the
  // search starts at the bottom.
  for (const Case& c : std::vector<Case>{{0, 3}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {-1, 3}}) {
    EXPECT_EQ(FindUnreadRow(posts, c.current), c.found) << "from row " << c.current;
  }
}

TEST_F(NextUnreadTest, OtherBoardsAreSearchedAfterTheShownOneAndRoundToTheFirst) {
  // Post 10001 has no read mark and counts as read.
  WriteBoard("", {1, 10001}, {1});
  WriteBoard("001/", {1, 2}, {1});
  WriteBoard("002/", {4, 10001}, {4});
  ItemList posts;
  ASSERT_EQ(LoadPostList(posts, lists_[0], "012"), 1);
  EXPECT_EQ(FindUnreadRow(posts, 0), -1);

  struct Case {
    int shown, found;
  };
  // The shown board 1 is not searched again: it is not the last.
  for (const Case& c : std::vector<Case>{{0, 1}, {1, -1}, {2, 1}, {-1, 1}}) {
    // From board 2 the search wraps to 0, which is all read, and stops at 1. With -1 no board is
    // shown and it begins at the first.
    EXPECT_EQ(FindBoardWithUnread(lists_, c.shown, "012"), c.found) << "shown " << c.shown;
  }
  // Board 1 read: none but the shown board itself, read anew only when it is the last.
  WriteBoard("001/", {1, 2}, {1, 2});
  EXPECT_EQ(FindBoardWithUnread(lists_, 1, "012"), -1);
  WriteBoard("002/", {4, 6}, {4});
  EXPECT_EQ(FindBoardWithUnread(lists_, 2, "012"), 2);
  // From board 0 the search passes board 1, now fully read, and reaches post 6 on board 2.
  EXPECT_EQ(FindBoardWithUnread(lists_, 0, "012"), 2);
}

TEST(PostRightsTest, AuthorAdministratorAndOthers) {
  TempFolder board;
  board.Write("bbs0001.chk", std::string(32, '\1'));   // only the author has read it
  board.Write("bbs0002.chk", std::string(64, '\1'));   // another reader too
  struct Case {
    int post, author, own;
    const char* user;
    bool update, remove;
  };
  const std::vector<Case> cases = {
      {1, 7, 7, "007", true, true},   {2, 7, 7, "007", false, true},
      {3, 7, 7, "007", false, true},  {1, 7, 8, "008", false, false},
      {1, 7, 0, "000", false, true},
  };
  // Updating takes the author and a file showing no other reader; post 3 has no such file, so its
  // author may just remove it. User number 0 may remove another's post but not update it.
  for (const Case& c : cases) {
    ListRecord post(Post(c.post, c.author), 0);
    const PostRights rights = PostRights::For(post, c.own, c.user, board / "");
    EXPECT_EQ(rights.update, c.update) << c.post << " " << c.user;
    EXPECT_EQ(rights.remove, c.remove) << c.post << " " << c.user;
  }
}

}  // namespace
}  // namespace qor
