#pragma once

#include <string>

#include "framework/item_list.h"

// The two compactions of a board's post list, the daily purge of expired posts and the
// deletion of one post, and the deletion of a post's stored attachments. Both compactions
// run under the board lock and hold the list exclusively from the copy to the replace, so
// that a post entry's append waits for them; a removed post's files go only after the
// replace succeeded.
namespace qor {

inline constexpr char kPurgeMarkerName[] = "bbscheck.qor";
inline constexpr char kBoardLockName[] = "bbslst.loc";
inline constexpr char kPurgeCopyName[] = "lst.sav";
inline constexpr char kDeleteCopyName[] = "SaveFile.Sav";

inline constexpr char kPostListOpenFailedMessage[] =
    "タイトルファイルのオープンに失敗しました！！";
inline constexpr char kDeleteCopyFailedMessage[] = "セーブファイルのオープンに失敗しました！！";
inline constexpr char kDeletePostFailedMessage[] = "掲示の削除に失敗しました！！";

// Once a day per board (the marker's last-write date): removes the expired posts from the
// list at list.path and then their body, reader log and attachments. The marker is renewed
// before the purge, so a purge that fails is not tried again that day. True when the post
// list was replaced (also when nothing had expired).
bool PurgeExpiredPosts(ItemList& list);

// Removes the post at index (matched by number A) from the board, then its files, and the
// entry from list. False after a message when the lock, the list or the copy could not be
// had, or when not exactly one record carries its number.
bool DeletePost(ItemList& list, int index);

// Deletes the stored copies that the attachment list at path names (only regular files
// named "att" + four digits + an optional extension, found beside the list), then the list.
// The number of entries, or -1 when the list could not be opened (nothing is deleted).
int DeletePostAttachments(const std::string& path);

}  // namespace qor
