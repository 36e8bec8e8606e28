#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/item_list.h"
#include "framework/list_record.h"
#include "framework/network_file.h"
#include "framework/record_file.h"
#include "platform/file_stamp.h"

// The board store under NetDir/bbs: the board list, and in each board folder the post
// list, bodies, read marks, reader logs and stored attachments.
namespace qor {

inline constexpr uint8_t kKindPost = 3;
inline constexpr uint8_t kPostTypeNormal = 2;
inline constexpr uint8_t kPostTypeImportant = 3;
// The in-memory state of a post that the loading user has read.
inline constexpr uint8_t kPostStateRead = 9;

inline constexpr const char* kBoardListName = NetworkFileName(NetworkFile::kBoardList).data();
inline constexpr char kBoardNameFile[] = "title.txt";
inline constexpr char kPostListName[] = "bbslst.qor";
inline constexpr char kPostCounterName[] = "bbsnum.qor";
// The name of board 0 when title.txt cannot be read.
inline constexpr char kDefaultBoardName[] = "デフォルト";

// NetDir/bbs/ of a user folder NetDir/NNN, with its final separator.
std::string BoardRoot(const std::string& userFolder);
// The folder of board n, with its final separator: the root for 0, else root + "%03d/".
std::string BoardFolder(const std::string& root, int board);
// "bbs%04d.txt", the body of post n.
std::string PostBodyName(int post);

// Fills list with board 0 (named by title.txt, at most the title's width, or
// kDefaultBoardName) and one entry per record of the board list at path. The number of
// records read (0 when the board list is missing), or -1 when its length is not a
// multiple of the record size (its message was shown in the rule's form; the list holds
// board 0 alone).
int LoadBoardList(ItemList& list, const std::string& path,
                  RecordLengthRule rule = RecordLengthRule::kMessageLineBreak);

// How a window's load reads a long post list: at first only its newest firstRows posts, the
// rows it shows first, and the older ones when one of them is first asked for, from the
// same form of the file and with the read marks of the load. When that form is gone
// (another program changed the list meanwhile), the older posts stay all zero
// (ItemList::PartLost) and gone is told, so that the window loads the board anew. 0 rows:
// the whole list at once.
struct PostListTail {
  int firstRows = 0;
  std::function<void()> gone;
};

// Runs the board's daily purge (PurgeExpiredPosts), then fills list with the posts of the
// post list at path, oldest first, each with state kPostStateRead when user (the
// three-digit user text) has read it, else 0. 1, also with
// an empty list when the post list is missing; -1 with an empty list when its length is
// not a multiple of the record size (the message with a line break was shown). *stamp
// (when given) is the list's stamp at its reading, exists false when it could not be opened.
int LoadPostList(ItemList& list, const std::string& path, const std::string& user,
                 const PostListTail& tail = {}, FileStamp* stamp = nullptr);

// Appends a post record built from record (kind, type, author, numbers, title, telephone
// fields, count and expiry) written now. False when the post list could not be opened or
// written; no partial record stays.
bool AppendPostRecord(const ListRecord& record, const std::string& path);

// Rewrites in place the type, the first six fields of the second time, the expiry and the
// title of the stored record of this post: the record at its offset when it matches,
// else the first that does, matching number A, number B, author and written time. Every
// other byte stays. False when the list could not be opened, no record matches or the
// write failed.
bool RewritePostRecord(const ListRecord& record, const std::string& path);

}  // namespace qor
