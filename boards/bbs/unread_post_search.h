#pragma once

#include <string>
#include <vector>

#include "framework/item_list.h"

// The viewer's next-unread command without its window: rows are the posts newest first
// (row 0 is the last record of the list).
namespace qor {

// From the current row up to the top, then from the bottom up to the row below it: the
// first row whose post has state 0, or -1. A current row outside the rows starts at the top.
// rowRecords: the record index of each row as shown (a column click sorts them); empty: the
// posts newest first.
int FindUnreadRow(const ItemList& posts, int currentRow, const std::vector<int>& rowRecords = {});

// The boards after the shown one up to the last, then from the first up to the shown one
// (when the shown board is the last, all boards from the first, itself included): the
// index in postLists of the first board whose post list, loaded with the user's read marks
// (and so purged when due), has an unread post, or -1. shown -1 counts as board 0.
int FindBoardWithUnread(const std::vector<std::string>& postLists, int shown,
                        const std::string& user);

}  // namespace qor
