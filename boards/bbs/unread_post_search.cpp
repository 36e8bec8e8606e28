/*
 * Finds the next unread post, once among the rows of a loaded list and once across the lists of
 * several boards. Both searches take state 0 as unread, go round from the current place and give
 * -1 when nothing is found.
 */
#include "boards/bbs/unread_post_search.h"

#include "boards/bbs/board_store.h"

namespace qor {
namespace {

bool IsUnreadRecord(const ItemList& posts, int record) {
  return record >= 0 && record < posts.GetSize() && posts.StateAt(record) == 0;
}

}  // namespace

int FindUnreadRow(const ItemList& posts, int currentRow, const std::vector<int>& rowRecords) {
  const bool newestFirst = rowRecords.empty();
  const int rows = newestFirst ? posts.GetSize() : static_cast<int>(rowRecords.size());
  auto unread = [&](int row) {
    // Unsorted, five posts put record 4 in row 0 and record 0 in row 4.
    return IsUnreadRecord(posts, newestFirst ? posts.GetSize() - 1 - row : rowRecords[static_cast<size_t>(row)]);
  };
  if (currentRow < 0 || currentRow >= rows) currentRow = 0;
  for (int row = currentRow; row >= 0; --row) {
    if (unread(row)) return row;
  }
  // With five rows and current row 2 the rows are tried as 2, 1, 0, 4, 3.
  for (int row = rows - 1; row > currentRow; --row) {
    if (unread(row)) return row;
  }
  return -1;
}

int FindBoardWithUnread(const std::vector<std::string>& postLists, int shown,
                        const std::string& user) {
  const int boards = static_cast<int>(postLists.size());
  if (boards == 0) return -1;
  if (shown < 0 || shown >= boards) shown = 0;
  // The shown board comes last in the round; it is read anew only when it is the last board.
  std::vector<int> order;
  for (int board = shown + 1; board < boards; ++board) order.push_back(board);
  // Of four boards, shown 1 gives the order 2, 3, 0, and shown 3 gives 0, 1, 2, 3.
  for (int board = 0; board < shown || (shown == boards - 1 && board == shown); ++board) {
    order.push_back(board);
  }
  for (int board : order) {
    ItemList posts;
    // A list that does not load is passed over and does not end the search.
    if (LoadPostList(posts, postLists[board], user) != 1) continue;
    for (int i = 0; i < posts.GetSize(); ++i) {
      if (posts.StateAt(i) == 0) return board;
    }
  }
  return -1;
}

}  // namespace qor
